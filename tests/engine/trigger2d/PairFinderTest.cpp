#include "engine/trigger2d/PairFinder.h"

#include "battle/layers/GameLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(TriggerShapes, OverlapIsStrictAndThePointTestIncludesEdges) {
    struct Case {
        const char* name;
        Shape a, b;
        bool overlaps;
    };
    const std::vector<Case> cases = {
        {"circles at exactly r1 + r2", Shape::Circle({0, 0}, 2), Shape::Circle({3, 4}, 3), false},
        {"circles just inside", Shape::Circle({0, 0}, 2), Shape::Circle({3, 4}, 3.001f), true},
        {"concentric circles", Shape::Circle({1, 1}, 0.1f), Shape::Circle({1, 1}, 5), true},
        {"boxes sharing an edge", Shape::Box({0, 0}, {1, 1}), Shape::Box({2, 0.5f}, {1, 1}), false},
        {"boxes just overlapping", Shape::Box({0, 0}, {1, 1}), Shape::Box({1.99f, -1.99f}, {1, 1}), true},
        {"circle touching a box side", Shape::Circle({2, 0}, 1), Shape::Box({0, 0}, {1, 1}), false},
        {"circle near a box corner, inside reach", Shape::Box({0, 0}, {1, 1}), Shape::Circle({1.7f, 1.7f}, 1),
         true},
        {"circle near a box corner, out of reach", Shape::Circle({1.71f, 1.71f}, 1),
         Shape::Box({0, 0}, {1, 1}), false},
        {"circle inside a large box", Shape::Circle({3, -2}, 0.2f), Shape::Box({0, 0}, {50, 50}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
    }
    EXPECT_TRUE(Contains(Shape::Circle({0, 0}, 0.5f), {0.3f, 0.4f})); // on the edge
    EXPECT_FALSE(Contains(Shape::Circle({0, 0}, 0.5f), {0.31f, 0.4f}));
    EXPECT_TRUE(Contains(Shape::Box({0, 0}, {1, 2}), {-1, 2})); // a corner
    EXPECT_FALSE(Contains(Shape::Box({0, 0}, {1, 2}), {-1.001f, 0}));
}

// The grid must find exactly what testing every pair finds, whatever the sizes and positions.
TEST(TriggerShapes, TheGridFindsTheSamePairsAsTestingEveryPair) {
    struct Scenario {
        const char* name;
        int count;
        float field;     // shapes are placed in [-field, field]^2
        float maxSize;   // radius or half size up to this
        int bigBoxes;    // field-sized boxes (the map area, the wall)
        bool snapToGrid; // positions and sizes on a 0.5 lattice: many exact touches
    };
    const std::vector<Scenario> scenarios = {
        {"sparse", 300, 100, 1, 0, false},
        {"dense", 400, 10, 1.5f, 0, false},
        {"mixed sizes with large areas", 500, 40, 6, 3, false},
        {"touching on a lattice", 300, 8, 1, 1, true},
        {"all at one point", 60, 0, 1, 0, false},
        {"far from the origin", 200, 5, 1, 0, false},
    };
    LayerMatrix matrix = GameLayers::Matrix();
    const std::vector<int> layers = {GameLayers::HeroBody,     GameLayers::MonsterBody, GameLayers::HeroRadar,
                                     GameLayers::MonsterRadar, GameLayers::HeroBullet,  GameLayers::Wall,
                                     GameLayers::MapArea};
    PairFinder finder;
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> pos(-sc.field, sc.field);
        std::uniform_real_distribution<float> size(0.05f, sc.maxSize);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(layers.size()) - 1);
        const float shift = std::string(sc.name) == "far from the origin" ? 1.0e5f : 0.0f;
        auto snap = [&](float v) { return sc.snapToGrid ? std::round(v * 2) / 2 : v; };
        std::vector<Shape> shapes;
        for (int i = 0; i < sc.count; ++i) {
            Vec2 c{snap(pos(rng)) + shift, snap(pos(rng)) - shift};
            int layer = layers[static_cast<std::size_t>(pick(rng))];
            float s = std::max(0.5f * static_cast<float>(sc.snapToGrid), snap(size(rng)));
            if (i % 3 == 0)
                shapes.push_back(Shape::Box(c, {s, snap(size(rng)) + 0.5f}, layer));
            else
                shapes.push_back(Shape::Circle(c, s, layer));
        }
        for (int i = 0; i < sc.bigBoxes; ++i)
            shapes.push_back(Shape::Box({shift, -shift}, {sc.field, sc.field * 0.5f}, GameLayers::MapArea));
        matrix.Set(GameLayers::MapArea, GameLayers::HeroBody, true); // a large shape against many small ones

        std::vector<PairFinder::IndexPair> grid, all;
        finder.Find(shapes, matrix, grid);
        std::sort(grid.begin(), grid.end());
        PairFinder::FindAllPairs(shapes, matrix, all);
        EXPECT_EQ(grid, all);
        EXPECT_FALSE(all.empty());
    }
}

} // namespace
} // namespace engine
