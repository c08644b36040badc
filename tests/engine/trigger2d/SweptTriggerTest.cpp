/*
 * Checks swept circles, which cover the way between two passes instead of only the place they end
 * at. The first test flies a bullet past a monster and a wall through the whole engine and
 * compares the enter and exit lines that their ContactLog components write to a shared journal.
 * The second calls Overlaps directly on swept shapes, circles and boxes.
 */
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include "engine/trigger2d/ContactLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// A bullet of radius 0.1 that jumps 4 units a frame along x, past a monster of radius 0.3 at (2, offset) and
// a wall box at x = 6; what the monster and the wall hear over the frames.
struct Flight {
    const char* name;
    bool swept;
    float offset;                                // the monster's distance from the bullet's line
    std::function<void(GameObject& bullet)> hop; // between the first and second frame (default: 4 along x)
    Lines heard;
};

// Runs one flight in an engine of its own and returns the journal. Only the monster and the wall
// carry a log, so each contact is written from their side alone.
Lines Fly(const Flight& f) {
    Engine engine;
    test::ContactJournal journal = test::NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& bullet = scene.Create("Bullet");
    bullet.AddComponent<CircleCollider>(0.1f).SetSwept(f.swept);
    GameObject& monster = scene.Create("Monster");
    monster.GetTransform().SetLocalPosition({2, f.offset, 0});
    monster.AddComponent<CircleCollider>(0.3f);
    monster.AddComponent<test::ContactLog>(journal);
    GameObject& wall = scene.Create("Wall");
    wall.GetTransform().SetLocalPosition({6.5f, 0, 0});
    wall.AddComponent<BoxCollider>(Vec2{0.4f, 3});
    wall.AddComponent<test::ContactLog>(journal);
    // The first tick sees the bullet at 0, which gives the sweep of the next tick its starting
    // point.
    engine.Tick();
    if (f.hop)
        f.hop(bullet);
    else
        bullet.GetTransform().SetLocalPosition({4, 0, 0});
    // A swept bullet covers 0 to 4 here and enters the monster at 2.
    engine.Tick();
    bullet.GetTransform().SetLocalPosition({8, 0, 0});
    // Covers 4 to 8: the monster is left behind and the wall is entered, with the exit heard
    // before the enter.
    engine.Tick();
    // The bullet has not moved since the last tick, so its way shrinks to the point at 8 and the
    // wall hears its exit.
    engine.Tick();
    return *journal;
}

TEST(SweptTriggers, AFastCircleMeetsWhatItPassesBetweenTwoPasses) {
    // The monster is met when its offset is below 0.1 + 0.3 = 0.4, hence the flights at 0.39 and
    // 0.41 on either side of that limit.
    const std::vector<Flight> flights = {
        {"not swept: jumps over the monster and the wall", false, 0, nullptr, {}},
        {"swept: through the monster, then through the wall",
         true,
         0,
         nullptr,
         {"Monster enter Bullet", "Monster exit Bullet", "Wall enter Bullet", "Wall exit Bullet"}},
        {"swept: grazing the monster",
         true,
         0.39f,
         nullptr,
         {"Monster enter Bullet", "Monster exit Bullet", "Wall enter Bullet", "Wall exit Bullet"}},
        {"swept: passing beside the monster, beyond both radii",
         true,
         0.41f,
         nullptr,
         {"Wall enter Bullet", "Wall exit Bullet"}},
        {"swept, but disabled over the hop: the way starts over",
         true,
         0,
         [](GameObject& b) {
             // Disabled and enabled again between two ticks, the bullet has no earlier place to
             // sweep from. The next pass sees it only at 4, so the monster at 2 hears nothing,
             // while the hop from 4 to 8 still meets the wall.
             b.GetComponent<Collider>()->SetEnabled(false);
             b.GetTransform().SetLocalPosition({4, 0, 0});
             b.GetComponent<Collider>()->SetEnabled(true);
         },
         {"Wall enter Bullet", "Wall exit Bullet"}},
        {"swept, but a new pool life over the hop: the way starts over",
         true,
         0,
         [](GameObject& b) {
             b.BumpPoolGeneration();
             b.GetTransform().SetLocalPosition({4, 0, 0});
         },
         {"Wall enter Bullet", "Wall exit Bullet"}},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Fly(f), f.heard);
    }
}

TEST(SweptTriggers, CapsuleTestsAgainstCirclesBoxesAndOtherWays) {
    struct Case {
        const char* name;
        Shape a, b;
        bool overlaps;
    };
    // Touching is no overlap: the way at y = 1.1 with radius 0.1 just meets the box side at y = 1.
    // The way from (0.6, 1.5) to (1.5, 0.6) passes about 0.07 from the corner (1, 1), inside its
    // radius of 0.1. The parallel ways lie 0.3 apart against radii adding up to 0.2.
    const std::vector<Case> cases = {
        {"way through a circle", Shape::SweptCircle({-5, 0}, {5, 0}, 0.1f), Shape::Circle({0, 0}, 0.3f),
         true},
        {"way ending short of a circle", Shape::SweptCircle({-5, 0}, {-0.5f, 0}, 0.1f),
         Shape::Circle({0, 0}, 0.3f), false},
        {"way along a box's side, touching only", Shape::SweptCircle({-5, 1.1f}, {5, 1.1f}, 0.1f),
         Shape::Box({0, 0}, {1, 1}), false},
        {"way passing a box's corner within reach", Shape::SweptCircle({0.6f, 1.5f}, {1.5f, 0.6f}, 0.1f),
         Shape::Box({0, 0}, {1, 1}), true},
        {"way missing a box's corner", Shape::SweptCircle({1, 3}, {3, 1}, 0.1f), Shape::Box({0, 0}, {1, 1}),
         false},
        {"two crossing ways", Shape::SweptCircle({-1, -1}, {1, 1}, 0.05f),
         Shape::SweptCircle({-1, 1}, {1, -1}, 0.05f), true},
        {"two parallel ways apart", Shape::SweptCircle({-1, 0}, {1, 0}, 0.1f),
         Shape::SweptCircle({-1, 0.3f}, {1, 0.3f}, 0.1f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
        // The answer must not depend on which shape comes first, so each pair is tested both ways
        // round.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
    }
}

} // namespace
} // namespace engine
