/*
 * Checks the area and nearest-shape queries, first on a small scene with known answers, then on a
 * large random one. The fixture builds its scene without running a frame, so the queries must
 * answer from the current state of the shapes, including ones just moved, resized or moved to
 * another layer. Results are compared as ordered lists, with shapes in the order they were made.
 * The large test works out its expected list by testing every shape directly.
 */
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Keeps the order of the hits, so comparing names also checks creation order.
std::vector<std::string> Names(const std::vector<Collider*>& hits) {
    std::vector<std::string> names;
    for (Collider* c : hits)
        names.push_back(c->Owner().Name());
    return names;
}

// Monsters on layer 3 in a row, a hero body on layer 1, a wall box on layer 9; one monster disabled, one
// deactivated, one destroyed.
class FieldQueries : public ::testing::Test {
protected:
    GameObject& Circle(const std::string& name, Vec2 at, float radius, int layer) {
        GameObject& o = scene.Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<CircleCollider>(radius);
        return o;
    }
    void SetUp() override {
        for (int i = 0; i < 6; ++i)
            Circle("m" + std::to_string(i), {static_cast<float>(i), 0}, 0.25f, 3);
        Circle("hero", {2, 0}, 0.25f, 1);
        GameObject& wall = scene.Create("wall");
        wall.SetLayer(9);
        wall.GetTransform().SetLocalPosition({0, -3, 0});
        wall.AddComponent<BoxCollider>(Vec2{20, 1});
        // Three ways of not taking part, which leave m0, m2 and m3 as the monsters a query may
        // return. No frame runs here, so m5 is marked for destruction but not yet freed.
        scene.Find("m1")->GetComponent<Collider>()->SetEnabled(false);
        scene.Find("m4")->SetActive(false);
        scene.Find("m5")->Destroy();
    }

    Engine engine;
    // Both references are initialised from the engine, so it has to be declared before them.
    Scene& scene = engine.ActiveScene();
    Physics2D& physics = Physics2D::Of(engine);
};

TEST_F(FieldQueries, CircleBoxAndNearestByLayerSkipShapesThatDoNotTakePart) {
    const std::uint32_t monsters = Layers::Mask({3});
    struct Case {
        const char* name;
        std::vector<std::string> hits;
        std::vector<Collider*> got;
    };
    // All the queries run while this list is built, before the loop compares anything. In the
    // strict case the centres are 0.75 apart and the radii add up to 0.5 + 0.25 = 0.75, which is
    // touching and no hit; at 0.74 it is one. The zero radius query sits on the centre of m0 and
    // still finds nothing.
    const std::vector<Case> cases = {
        {"circle over the row", {"m0", "m2", "m3"}, physics.OverlapCircleAll({2, 0}, 3.0f, monsters)},
        {"circle touching an edge only (strict)", {}, physics.OverlapCircleAll({3, 0.75f}, 0.5f, monsters)},
        {"circle just inside an edge", {"m3"}, physics.OverlapCircleAll({3, 0.74f}, 0.5f, monsters)},
        {"circle, every layer", {"m2", "hero"}, physics.OverlapCircleAll({2, 0}, 0.3f)},
        {"box over two", {"m2", "m3"}, physics.OverlapBoxAll({2.5f, 0}, {0.6f, 0.1f}, monsters)},
        {"box reaching the wall", {"wall"}, physics.OverlapBoxAll({9, -2}, {0.5f, 0.6f})},
        {"nothing in range", {}, physics.OverlapCircleAll({0, 5}, 1.0f)},
        {"zero radius", {}, physics.OverlapCircleAll({0, 0}, 0.0f)},
        {"empty mask", {}, physics.OverlapCircleAll({2, 0}, 9.0f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(c.got), c.hits);
    }
    EXPECT_EQ(physics.Nearest({0.8f, 0.1f}, 5.0f, monsters)->Owner().Name(), "m0"); // m1 is disabled
    EXPECT_EQ(physics.Nearest({2.5f, 0}, 5.0f, monsters)->Owner().Name(), "m2");    // a tie: the first made
    // m2 lies at the same place as hero, so only the mask decides between them.
    EXPECT_EQ(physics.Nearest({2, 0.2f}, 5.0f, Layers::Mask({1}))->Owner().Name(), "hero");
    EXPECT_EQ(physics.Nearest({2, 9}, 1.0f, monsters), nullptr);
}

TEST_F(FieldQueries, MovesAndNewShapesCountAtOnceWithoutAFrame) {
    EXPECT_EQ(Names(physics.OverlapCircleAll({10, 10}, 1.0f)), std::vector<std::string>{});
    scene.Find("m0")->GetTransform().SetLocalPosition({10, 10, 0});
    EXPECT_EQ(Names(physics.OverlapCircleAll({10, 10}, 1.0f)), std::vector<std::string>{"m0"});
    Circle("late", {10.5f, 10}, 0.25f, 3);
    EXPECT_EQ(Names(physics.OverlapCircleAll({10, 10}, 1.0f)), (std::vector<std::string>{"m0", "late"}));
    scene.Find("late")->GetComponent<CircleCollider>()->SetRadius(0.01f);
    // The shrunken circle now begins 0.5 - 0.01 = 0.49 from the query centre, beyond 0.45. With
    // its old radius it would begin at 0.25 and be hit.
    EXPECT_EQ(Names(physics.OverlapCircleAll({10, 10}, 0.45f)), std::vector<std::string>{"m0"});
    scene.Find("m0")->SetLayer(4);
    EXPECT_EQ(Names(physics.OverlapCircleAll({10, 10}, 1.0f, Layers::Mask({3}))),
              std::vector<std::string>{"late"});
    engine.Tick(); // the destroyed monster is freed: the grid is built again without it
    EXPECT_EQ(Names(physics.OverlapCircleAll({5, 0}, 0.5f)), std::vector<std::string>{});
}

// The grid's answers against testing every shape, over a seeded field of mixed sizes and a few huge shapes.
TEST(FieldQueriesAtScale, AnswersMatchTestingEveryShape) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    Physics2D& physics = Physics2D::Of(engine);
    // A fixed seed makes the sequence of random numbers repeat, so a failing query number can be
    // run again.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-30, 30), size(0.05f, 2.0f), unit(0, 1);
    std::vector<Collider*> all;
    for (int i = 0; i < 600; ++i) {
        GameObject& o = scene.Create("s" + std::to_string(i));
        o.SetLayer(static_cast<int>(unit(rng) * 4));
        o.GetTransform().SetLocalPosition({pos(rng), pos(rng), 0});
        // Six boxes, at 0, 100 and so on to 500, are longer than the whole range of positions, to
        // exercise shapes far larger than the rest.
        if (i % 100 == 0)
            all.push_back(&o.AddComponent<BoxCollider>(Vec2{80, 3}));
        else if (unit(rng) < 0.5f)
            all.push_back(&o.AddComponent<CircleCollider>(size(rng)));
        else
            all.push_back(&o.AddComponent<BoxCollider>(Vec2{size(rng), size(rng)}));
    }
    for (int q = 0; q < 300; ++q) {
        const Vec2 centre{pos(rng), pos(rng)};
        const float radius = q % 10 == 0 ? 40.0f : size(rng) * 2;
        // Every third query asks for all layers, the others for two neighbouring ones that wrap
        // round: q = 7 gives layers 3 and 0.
        const std::uint32_t mask = q % 3 == 0 ? Layers::AllLayers : Layers::Mask({q % 4, (q + 1) % 4});
        std::vector<Collider*> expected;
        const Shape area = Shape::Circle(centre, radius);
        for (Collider* c : all) {
            Shape shape;
            // WorldShape has to come before Overlaps, since it fills in the shape and its false
            // result drops the collider. As the list is walked in creation order, the query must
            // return that order too.
            if (((mask >> c->Layer()) & 1u) && c->WorldShape(shape) && Overlaps(area, shape))
                expected.push_back(c);
        }
        ASSERT_EQ(physics.OverlapCircleAll(centre, radius, mask), expected) << "query " << q;
    }
}

} // namespace
} // namespace engine
