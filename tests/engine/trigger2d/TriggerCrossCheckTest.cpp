/*
 * Checks that two ways of finding overlapping pairs, the grid and brute force, report the same
 * contacts in the same order. One function plays a random field from a seed and returns its
 * journal, and the test plays it twice per seed, changes only the search, and compares the
 * journals line by line. All draws come from one generator, so the runs stay in step as long as no
 * draw depends on the search or on what a receiver hears.
 */
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/pool/GameObjectPool.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include "engine/trigger2d/ContactLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::ContactJournal;
using test::ContactLog;

// A seeded field of circles and boxes on several layers (one reporting with itself, one with nothing, a few
// field-sized boxes and shapes under moving parents) that moves every frame while shapes are made,
// destroyed, disabled, deactivated, resized and returned to a pool and taken again. Returns every enter
// and exit in the order the receivers heard them.
std::vector<std::string> RunField(Physics2D::PairSearch search, unsigned seed, int frames) {
    Engine engine;
    Physics2D& physics = Physics2D::Of(engine);
    physics.SetPairSearch(search);
    LayerMatrix matrix = LayerMatrix::None();
    matrix.Set(1, 2, true);
    matrix.Set(1, 3, true);
    matrix.Set(2, 2, true);
    matrix.Set(3, 4, true);
    matrix.Set(4, 5, true); // layer 6 reports with nothing
    physics.SetLayerMatrix(matrix);

    ContactJournal journal = test::NewContactJournal();
    Scene& scene = engine.ActiveScene();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    auto between = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
    constexpr float kField = 12;
    int made = 0;

    auto dress = [&](GameObject& o) {
        // Truncation turns the draw into layers 1 to 6: 0.1 gives 1 + 0, 0.5 gives 1 + 3.
        o.SetLayer(1 + static_cast<int>(unit(rng) * 6));
        if (unit(rng) < 0.5f)
            o.AddComponent<CircleCollider>(between(0.1f, 1.5f));
        else
            o.AddComponent<BoxCollider>(Vec2{between(0.2f, 2.5f), between(0.2f, 2.5f)});
        o.AddComponent<ContactLog>(journal);
    };
    auto make = [&](GameObject* parent) -> GameObject& {
        // The running number gives each shape its own name, and since both runs make shapes in the
        // same order, equal journal lines mean the same shapes.
        GameObject& o = scene.Create("s" + std::to_string(made++), parent);
        o.GetTransform().SetLocalPosition({between(-kField, kField), between(-kField, kField), 0});
        dress(o);
        return o;
    };

    std::vector<GameObject*> parents;
    for (int i = 0; i < 4; ++i)
        parents.push_back(&scene.Create("parent" + std::to_string(i)));
    // Handles, not pointers, because the loop below destroys some of these objects and must find
    // the entry empty afterwards.
    std::vector<Handle<GameObject>> shapes;
    // Every tenth shape gets a parent: 0, 10 and so on up to 110, which is twelve shapes, three
    // for each of the four parents.
    for (int i = 0; i < 120; ++i)
        shapes.emplace_back(&make(i % 10 == 0 ? parents[static_cast<std::size_t>(i / 10 % 4)] : nullptr));
    for (int i = 0; i < 3; ++i) { // field-sized: tested against everything of their layers
        GameObject& big = scene.Create("big" + std::to_string(i));
        big.SetLayer(1 + i);
        big.AddComponent<BoxCollider>(Vec2{3 * kField, kField});
        big.AddComponent<ContactLog>(journal);
        shapes.emplace_back(&big);
    }

    GameObjectPool pool({.create = [&]() -> GameObject& { return make(nullptr); },
                         .onGet = [](GameObject& o) { o.SetActive(true); },
                         .onRelease = [](GameObject& o) { o.SetActive(false); }});
    std::vector<Handle<GameObject>> pooled;

    for (int frame = 0; frame < frames; ++frame) {
        // Moving a parent moves its child shapes in the world even in a frame where their own
        // local position is left alone.
        for (GameObject* p : parents)
            p->GetTransform().SetLocalPosition({between(-2, 2), between(-2, 2), 0});
        for (Handle<GameObject>& h : shapes) {
            GameObject* o = h.Get();
            if (!o)
                continue;
            Vec3 at = o->GetTransform().LocalPosition();
            at.x = std::clamp(at.x + between(-0.6f, 0.6f), -kField, kField);
            at.y = std::clamp(at.y + between(-0.6f, 0.6f), -kField, kField);
            o->GetTransform().SetLocalPosition(at);
            // One draw picks at most one change: 2% destroy, 2% toggle the collider, 2% toggle the
            // object, 1% a new radius, which boxes ignore.
            const float roll = unit(rng);
            if (roll < 0.02f)
                o->Destroy();
            else if (roll < 0.04f)
                o->GetComponent<Collider>()->SetEnabled(!o->GetComponent<Collider>()->Enabled());
            else if (roll < 0.06f)
                o->SetActive(!o->ActiveSelf());
            else if (roll < 0.07f)
                if (auto* circle = o->GetComponent<CircleCollider>())
                    circle->SetRadius(between(0, 2));
        }
        if (unit(rng) < 0.3f)
            shapes.emplace_back(&make(nullptr));
        if (unit(rng) < 0.3f)
            pooled.emplace_back(&pool.Get());
        if (!pooled.empty() && unit(rng) < 0.3f) {
            // An index into the list by truncation: with 3 entries a draw of 0.7 gives 2.1, so
            // entry 2.
            const auto k = static_cast<std::size_t>(unit(rng) * static_cast<float>(pooled.size()));
            if (GameObject* o = pooled[k].Get()) {
                pool.Release(*o);
                if (unit(rng) < 0.5f)
                    pooled.emplace_back(&pool.Get()); // often the same copy, at once
            }
            // A copy taken again above was appended at the end, so index k still names the
            // released entry.
            pooled.erase(pooled.begin() + static_cast<std::ptrdiff_t>(k));
        }
        for (Handle<GameObject>& h : pooled)
            if (GameObject* o = h.Get())
                o->GetTransform().SetLocalPosition({between(-kField, kField), between(-kField, kField), 0});
        engine.Tick();
        // The marker ties contacts to their frame: one reported a frame late lands on the other
        // side of it and fails the comparison.
        journal->push_back("frame " + std::to_string(frame));
    }
    return *journal;
}

TEST(TriggerPairSearch, TheGridPassHearsWhatTheAllPairsPassHearsOverManyChangingFrames) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<std::string> grid = RunField(Physics2D::PairSearch::Grid, seed, 150);
        const std::vector<std::string> all = RunField(Physics2D::PairSearch::BruteForce, seed, 150);
        ASSERT_GT(grid.size(), 150u + 500u); // the field makes plenty of contacts
        // Equal sizes are asserted first because the loop below indexes both journals by the
        // length of one.
        ASSERT_EQ(grid.size(), all.size());
        for (std::size_t k = 0; k < grid.size(); ++k)
            ASSERT_EQ(grid[k], all[k]) << "at line " << k;
    }
}

} // namespace
} // namespace engine
