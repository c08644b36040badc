/*
 * Checks that the contacts Physics2D reports follow changes to colliders, transforms, parents,
 * layers and activity. Each test builds a Field, alters something, ticks the engine and compares
 * CurrentPairs with Truth, which works the pairs out afresh from the colliders by testing every
 * pair. The two are compared as ordered lists, so they must agree in order as well as content. The
 * tests also compare Truth with its own earlier result, so that a change meant to alter the
 * contacts cannot pass without doing so.
 */
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// A unit with a radar child, a lone circle and a box the radar reaches, and a spare parent further off.
// Layers 1 and 2 report with each other and with themselves; layer 3 with nothing.
struct Field {
    // Members are initialised in the order they are declared, so the engine must come first: the
    // references below are taken from it, and Make and MakeBox create their objects through scene.
    Engine engine;
    Physics2D& physics = Physics2D::Of(engine);
    Scene& scene = engine.ActiveScene();
    // The starting contacts are unit with radar (same centre), radar with lone (2.5 apart, radii 2
    // + 0.6 = 2.6) and radar with box. Lone clears the radar's limit by only 0.1, so a small
    // change to either one ends that contact.
    GameObject& unit = Make("Unit", {0, 0, 0}, 1, nullptr);
    GameObject& radar = Make("Radar", {0, 0, 0}, 2, &unit, 2);
    GameObject& lone = Make("Lone", {2.5f, 0, 0}, 1, nullptr);
    GameObject& box = MakeBox("Box", {-2.3f, 0, 0});
    GameObject& spare = scene.Create("Spare");
    // Plain pointers to components that the objects hold. The order matters to the test that
    // erases the radar by its position, and a destroyed object's entry has to go before Truth runs
    // again.
    std::vector<Collider*> colliders{unit.GetComponent<Collider>(), radar.GetComponent<Collider>(),
                                     lone.GetComponent<Collider>(), box.GetComponent<Collider>()};

    // The body runs after all members exist but before any tick, so the first pass already uses
    // this matrix.
    Field() {
        LayerMatrix matrix = LayerMatrix::None();
        matrix.Set(1, 1, true);
        matrix.Set(1, 2, true);
        matrix.Set(2, 2, true);
        physics.SetLayerMatrix(matrix);
        spare.GetTransform().SetLocalPosition({6, 0, 0});
    }

    GameObject& Make(std::string name, Vec3 at, int layer, GameObject* parent, float radius = 0.6f) {
        GameObject& o = scene.Create(std::move(name), parent);
        o.SetLayer(layer);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<CircleCollider>(radius);
        return o;
    }
    GameObject& MakeBox(std::string name, Vec3 at) {
        GameObject& o = scene.Create(std::move(name));
        o.SetLayer(2);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<BoxCollider>(Vec2{1, 1});
        return o;
    }

    // The pairs read straight from the colliders and their objects now.
    Pairs Truth() const {
        // Collects the shapes that take part now, each with its collider's creation number. A
        // collider that does not participate, or whose WorldShape returns false, is left out and
        // so can have no pair.
        std::vector<std::pair<std::uint64_t, Shape>> taking;
        for (Collider* c : colliders) {
            Shape s;
            if (c->Participates() && c->WorldShape(s))
                taking.emplace_back(c->CreationNumber(), s);
        }
        // Sorting by creation number puts the lower number first in each pair and the pairs
        // themselves in ascending order, whatever the order of the colliders list. The tests
        // compare whole vectors, so this order is part of the expected result.
        std::sort(taking.begin(), taking.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Pairs pairs;
        for (std::size_t i = 0; i < taking.size(); ++i)
            for (std::size_t j = i + 1; j < taking.size(); ++j)
                if (physics.GetLayerCollision(taking[i].second.layer, taking[j].second.layer) &&
                    Overlaps(taking[i].second, taking[j].second))
                    pairs.emplace_back(taking[i].first, taking[j].first);
        return pairs;
    }
};

// The pass keeps a copy of each shape's settings and reads its collider and object again only when told of
// a change or when a life token ends: every change that moves, reshapes or removes a shape must show in the
// next pass's contacts.
TEST(TriggerShapeChanges, EachChangeShowsInTheNextPass) {
    struct Case {
        const char* name;
        // The second function, back, runs after the change has been checked, so the way out of a
        // state is tested as well as the way in.
        std::function<void(Field&)> change, back;
        bool samePairs = false; // the change ends and begins the same pairs
        // Defaults to a function that does nothing, so the loop can call it for every case without
        // a check.
        std::function<void(Field&)> setUp = [](Field&) {};
    };
    const std::vector<Case> cases = {
        {"unit moves (its radar with it)",
         [](Field& f) {
             // The radar follows to -1.5 and is then 4 from the lone circle, beyond their reach of
             // 2.6, so that contact ends, while the unit itself now reaches the box.
             f.unit.GetTransform().SetLocalPosition({-1.5f, 0, 0});
         },
         [](Field& f) {
             f.unit.GetTransform().SetLocalPosition({0, 0, 0});
         }},
        {"radar offset",
         [](Field& f) {
             // The radar's circle now spans x from 0 to 4: it loses the box and keeps the lone
             // circle.
             f.radar.GetComponent<Collider>()->SetOffset({2, 0});
         },
         [](Field& f) {
             f.radar.GetComponent<Collider>()->SetOffset({0, 0});
         }},
        {"lone offset",
         [](Field& f) {
             f.lone.GetComponent<Collider>()->SetOffset({3, 0});
         },
         [](Field& f) {
             f.lone.GetComponent<Collider>()->SetOffset({0, 0});
         }},
        {"radius", [](Field& f) { f.lone.GetComponent<CircleCollider>()->SetRadius(0.1f); },
         [](Field& f) { f.lone.GetComponent<CircleCollider>()->SetRadius(0.6f); }},
        {"radius zero", [](Field& f) { f.lone.GetComponent<CircleCollider>()->SetRadius(0); },
         [](Field& f) { f.lone.GetComponent<CircleCollider>()->SetRadius(0.6f); }},
        {"box size",
         [](Field& f) {
             f.box.GetComponent<BoxCollider>()->SetSize({6, 1});
         },
         [](Field& f) {
             f.box.GetComponent<BoxCollider>()->SetSize({1, 1});
         }},
        {"scale",
         [](Field& f) {
             // The scale shrinks the radius from 0.6 to 0.12, and 2 + 0.12 falls short of the
             // distance of 2.5.
             f.lone.GetTransform().SetLocalScale({0.2f, 0.2f, 1});
         },
         [](Field& f) {
             f.lone.GetTransform().SetLocalScale({1, 1, 1});
         }},
        {"parent scale",
         [](Field& f) {
             // Only the parent is scaled, yet the radar's radius drops from 2 to 0.2, which ends
             // its contacts with the lone circle and the box.
             f.unit.GetTransform().SetLocalScale({0.1f, 0.1f, 1});
         },
         [](Field& f) {
             f.unit.GetTransform().SetLocalScale({1, 1, 1});
         }},
        {"layer", [](Field& f) { f.lone.SetLayer(3); }, [](Field& f) { f.lone.SetLayer(1); }},
        {"disabled", [](Field& f) { f.lone.GetComponent<Collider>()->SetEnabled(false); },
         [](Field& f) { f.lone.GetComponent<Collider>()->SetEnabled(true); }},
        {"deactivated", [](Field& f) { f.lone.SetActive(false); }, [](Field& f) { f.lone.SetActive(true); }},
        {"parent deactivated", [](Field& f) { f.unit.SetActive(false); },
         [](Field& f) { f.unit.SetActive(true); }},
        {"disabled while inactive, then activated",
         [](Field& f) {
             // The collider is switched off while its object is already inactive, so the later
             // activation must not bring the old shape back.
             f.lone.SetActive(false);
             f.lone.GetComponent<Collider>()->SetEnabled(false);
             f.lone.SetActive(true);
         },
         [](Field& f) { f.lone.GetComponent<Collider>()->SetEnabled(true); }},
        {"new pool life", [](Field& f) { f.lone.BumpPoolGeneration(); }, [](Field&) {}, true},
        {"radar moved under the spare parent, keeping its world place, and the parent moved",
         [](Field& f) {
             f.radar.SetParent(&f.spare);
             // The radar kept its world place at 0 under a parent at 6, so moving that parent by 3
             // carries it to 3, out of reach of the unit and the box.
             f.spare.GetTransform().SetLocalPosition({9, 0, 0});
         },
         [](Field& f) { f.radar.SetParent(&f.unit, false); }},
        {"radar moved under the spare parent, keeping its local place",
         [](Field& f) { f.radar.SetParent(&f.spare, false); },
         [](Field& f) { f.radar.SetParent(&f.unit, false); }},
        {"lone made a child of the spare parent", [](Field& f) { f.lone.SetParent(&f.spare, false); },
         [](Field& f) { f.lone.SetParent(nullptr, false); }},
        {"rotated parent",
         [](Field& f) {
             f.unit.GetTransform().SetLocalEuler({0, 0, 90});
         },
         [](Field& f) {
             f.unit.GetTransform().SetLocalEuler({0, 0, 0});
         },
         false,
         [](Field& f) {
             // Without an offset the radar would turn about its own centre and no contact would
             // change. With it, the quarter turn takes the centre from (1.5, 0) to (0, 1.5), about
             // 2.9 from the lone circle, and that contact ends.
             f.radar.GetComponent<Collider>()->SetOffset({1.5f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Field for each case keeps one case's changes out of the next.
        Field f;
        c.setUp(f);
        f.engine.Tick();
        ASSERT_EQ(f.physics.CurrentPairs(), f.Truth());
        // Two empty lists would also be equal, so this makes sure there are contacts to compare.
        ASSERT_FALSE(f.Truth().empty());
        const Pairs before = f.Truth();
        c.change(f);
        f.engine.Tick();
        EXPECT_EQ(f.physics.CurrentPairs(), f.Truth());
        // Guards the case itself: a change that leaves the pairs alone would pass even if the pass
        // never noticed it. A new pool life is exempt because the same pairs come back.
        if (!c.samePairs) {
            EXPECT_NE(f.Truth(), before) << "the change should start or end a contact";
        }
        // This need not restore the starting layout. A radar that kept its world place under the
        // spare parent returns with its local position of -6, so the result is compared with Truth
        // and not with the earlier pairs.
        c.back(f);
        f.engine.Tick();
        EXPECT_EQ(f.physics.CurrentPairs(), f.Truth());
        // A further tick with nothing changed: the contacts must hold steady when there is no news
        // to read.
        f.engine.Tick();
        EXPECT_EQ(f.physics.CurrentPairs(), f.Truth());
    }
}

TEST(TriggerShapeChanges, ADestroyedShapeLeavesAtOnceAndItsPartnersKeepTheirs) {
    Field f;
    f.engine.Tick();
    f.radar.Destroy();
    f.lone.GetTransform().SetLocalPosition({1.5f, 0, 0});
    f.engine.Tick(); // the flush ends the radar's contacts
    // Entry 1 is the radar's collider. It is dropped before Truth is called, since Truth calls
    // into every collider in the list.
    f.colliders.erase(f.colliders.begin() + 1);
    EXPECT_EQ(f.physics.CurrentPairs(), f.Truth());
    f.engine.Tick();
    EXPECT_EQ(f.physics.CurrentPairs(), f.Truth());
}

// A change anywhere on a shape's chain reaches the shape: here of objects without a shape between the shape
// and the root, one of them at the identity (moved, scaled, moved under another parent), another made a root
// keeping its world place.
TEST(TriggerShapeChanges, AShapeFollowsAnObjectAboveItThatChangesParent) {
    Field f;
    GameObject& folder = f.scene.Create("Folder");
    GameObject& middle = f.scene.Create("Middle", &folder);
    middle.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The middle object's scale of 0.5 turns the radius of 1.2 into 0.6 in the world.
    GameObject& deep = f.Make("Deep", {0, 0, 0}, 1, &middle, 1.2f);
    f.colliders.push_back(deep.GetComponent<Collider>());
    struct Step {
        const char* name;
        std::function<void()> change;
        bool changesPairs; // else the shape stays where it is
    };
    const std::vector<Step> steps{
        {"at the start", [] {}, true},
        {"its folder, at the identity, moved to the lone circle",
         [&] {
             folder.GetTransform().SetLocalPosition({2.5f, 0, 0});
         },
         true},
        {"its folder back at the identity",
         [&] {
             folder.GetTransform().SetLocalPosition({0, 0, 0});
         },
         true},
        {"its folder scaled up",
         [&] {
             // The radius becomes 1.2 * 0.5 * 3 = 1.8. With the lone circle's 0.6 that makes 2.4,
             // still short of 2.5, so the contact gained is with the box.
             folder.GetTransform().SetLocalScale({3, 3, 1});
         },
         true},
        {"its folder at the identity again",
         [&] {
             folder.GetTransform().SetLocalScale({1, 1, 1});
         },
         true},
        {"its folder under the spare parent", [&] { folder.SetParent(&f.spare, false); }, true},
        {"the spare parent moved to the lone circle",
         [&] {
             f.spare.GetTransform().SetLocalPosition({2.5f, 0, 0});
         },
         true},
        {"its middle object a root, keeping its place", [&] { middle.SetParent(nullptr, true); }, false},
        {"the spare parent moved away again",
         [&] {
             // The middle object is a root by now, so moving its former ancestor must leave the
             // shape where it is.
             f.spare.GetTransform().SetLocalPosition({6, 0, 0});
         },
         false},
        {"the shape itself under the unit, keeping its place", [&] { deep.SetParent(&f.unit, true); }, false},
        {"the unit moved",
         [&] {
             f.unit.GetTransform().SetLocalPosition({-2.3f, 0, 0});
         },
         true},
    };
    // Starts empty, so the first step counts as a change as long as there are contacts at all.
    Pairs last;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        f.engine.Tick();
        EXPECT_EQ(f.physics.CurrentPairs(), f.Truth());
        // Checks the step's own claim in both directions: a step said to keep the shape in place
        // must leave the pairs exactly as they were.
        EXPECT_EQ(f.Truth() != last, step.changesPairs);
        last = f.Truth();
    }
}

} // namespace
} // namespace engine
