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

namespace engine {
namespace {

// Fields that stress the grid's own choices: swept shapes (tested from the shape list), pairs within one
// layer, a shape far larger than its layer's cells (kept out of the grid), all shapes on one line (a grid
// one cell high) and a look that covers the whole layer.
TEST(TriggerShapes, TheGridMatchesEveryPairOnSweptSameLayerLargeAndFlatFields) {
    struct Scenario {
        const char* name;
        int count;
        float width, height; // shapes are placed in [-width, width] x [-height, height]
        float sweptShare;    // of the circles, swept along a random way
        float hugeEvery;     // every this many shapes one of field size (0: none)
    };
    const std::vector<Scenario> scenarios = {
        {"swept circles", 400, 20, 20, 0.5f, 0},
        {"one huge shape per layer", 400, 30, 30, 0, 150},
        {"all on one line", 300, 200, 0, 0.2f, 0},
        {"one column", 300, 0, 200, 0, 0},
        {"crowd under a field-wide look", 300, 3, 3, 0.1f, 100},
    };
    LayerMatrix matrix = LayerMatrix::None();
    matrix.Set(1, 1, true);
    matrix.Set(1, 2, true);
    matrix.Set(2, 3, true);
    PairFinder finder;
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        std::mt19937 rng(99);
        std::uniform_real_distribution<float> unit(0, 1);
        auto between = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
        std::vector<Shape> shapes;
        for (int i = 0; i < sc.count; ++i) {
            const Vec2 c{between(-sc.width, sc.width), between(-sc.height, sc.height)};
            const int layer = 1 + i % 3;
            if (sc.hugeEvery > 0 && i % static_cast<int>(sc.hugeEvery) == 0)
                shapes.push_back(Shape::Box(c, {sc.width + 1, sc.height + 1}, layer));
            else if (i % 4 == 0)
                shapes.push_back(Shape::Box(c, {between(0.1f, 1), between(0.1f, 1)}, layer));
            else if (unit(rng) < sc.sweptShare)
                shapes.push_back(Shape::SweptCircle({c.x + between(-3, 3), c.y + between(-3, 3)}, c,
                                                    between(0.05f, 0.5f), layer));
            else
                shapes.push_back(Shape::Circle(c, between(0.1f, 1.5f), layer));
        }
        std::vector<PairFinder::IndexPair> grid, all;
        finder.Find(shapes, matrix, grid);
        PairFinder::FindAllPairs(shapes, matrix, all);
        EXPECT_EQ(grid, all); // sorted by the grid itself
        EXPECT_GT(all.size(), 50u);
    }
}

// Candidates are exactly the indexed shapes of the masked layers whose bounds touch the area, ascending,
// each once, for small and field-wide areas, with shapes far larger than the rest among them.
TEST(TriggerShapes, CandidatesAreTheShapesWhoseBoundsTouchTheArea) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1);
    auto between = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
    std::vector<Shape> shapes;
    for (int i = 0; i < 500; ++i) {
        const Vec2 c{between(-25, 25), between(-25, 25)};
        const int layer = i % 4;
        if (i % 97 == 0)
            shapes.push_back(Shape::Box(c, {30, 2}, layer));
        else
            shapes.push_back(Shape::Circle(c, between(0.1f, 1), layer));
    }
    PairFinder finder;
    finder.Index(shapes);
    std::vector<std::uint32_t> got;
    for (int q = 0; q < 200; ++q) {
        const float size = q % 10 == 0 ? 40.0f : between(0.1f, 4);
        const Shape area = Shape::Box({between(-30, 30), between(-30, 30)}, {size, size * 0.5f});
        const std::uint32_t mask = q % 3 == 0 ? Layers::AllLayers : Layers::Mask({q % 4, 3});
        std::vector<std::uint32_t> expected;
        for (std::uint32_t k = 0; k < shapes.size(); ++k) {
            const Shape& s = shapes[k];
            if (((mask >> s.layer) & 1u) && s.minX <= area.maxX && area.minX <= s.maxX &&
                s.minY <= area.maxY && area.minY <= s.maxY)
                expected.push_back(k);
        }
        finder.Candidates(area, mask, got);
        ASSERT_EQ(got, expected) << "query " << q;
    }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The pairs come sorted by (i, j) straight from the search, however a shape's partners are spread: one shape
// meeting hundreds from either end of the list, a crowd met by many shapes listed after it, partners spread
// far apart in a long list, shapes looking into two layers with the layers' shapes interleaved. Each field is
// searched twice by one finder, after the others, so nothing one search leaves behind shows in the next.
TEST(TriggerShapes, PairsComeSortedHoweverAShapesPartnersAreSpread) {
    constexpr int kBig = GameLayers::MapArea, kSmall = GameLayers::MonsterBody;
    struct Field {
        const char* name;
        std::vector<Shape> shapes;
        bool checkAgainstEveryPair; // else: exactly the pairs of shape 0 with the reporting shapes
    };
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> unit(0, 1);
    auto crowd = [&](int count, float half) {
        std::vector<Shape> shapes;
        for (int i = 0; i < count; ++i)
            shapes.push_back(
                Shape::Circle({half * (2 * unit(rng) - 1), half * (2 * unit(rng) - 1)}, 0.2f, kSmall));
        return shapes;
    };
    std::vector<Field> fields;
    {
        std::vector<Shape> shapes{Shape::Box({0, 0}, {5, 5}, kBig)};
        for (const Shape& s : crowd(400, 6))
            shapes.push_back(s);
        fields.push_back({"a shape first in the list meeting hundreds", shapes, true});
        std::rotate(shapes.begin(), shapes.begin() + 1, shapes.end());
        fields.push_back({"a shape last in the list meeting hundreds", shapes, true});
        shapes.insert(shapes.begin() + 200, Shape::Box({1, -1}, {4, 3}, kBig));
        fields.push_back({"two shapes meeting hundreds from the middle and the end", shapes, true});
        for (int i = 0; i < 30; ++i)
            shapes.push_back(Shape::Circle({8 * unit(rng) - 4, 8 * unit(rng) - 4}, 2, GameLayers::HeroRadar));
        fields.push_back({"a crowd met by shapes of two layers after it", shapes, true});
    }
    {
        // Far more shapes between the partners than partners: the runs' span is sparse.
        std::vector<Shape> shapes{Shape::Box({0, 0}, {1, 1}, kBig)};
        for (int i = 1; i < 20000; ++i)
            shapes.push_back(i % 500 == 0 ? Shape::Circle({unit(rng) - 0.5f, unit(rng) - 0.5f}, 0.1f, kSmall)
                                          : Shape::Circle({50, 50}, 0.1f, Layers::Count));
        fields.push_back({"partners spread far apart", shapes, false});
    }
    {
        // Layer 1 looks into layers 2 and 3 (fewest shapes), within itself too; layers drawn at random.
        std::vector<Shape> shapes;
        for (int i = 0; i < 600; ++i) {
            const float pick = unit(rng);
            const int layer = pick < 0.15f ? 1 : pick < 0.6f ? 2 : 3;
            const Vec2 c{8 * unit(rng), 8 * unit(rng)};
            shapes.push_back(i % 5 == 0 ? Shape::Box(c, {0.4f, 0.3f}, layer)
                                        : Shape::Circle(c, layer == 1 ? 1.5f : 0.3f, layer));
        }
        fields.push_back({"shapes looking into two layers, interleaved", shapes, true});
    }
    LayerMatrix matrix = GameLayers::Matrix();
    matrix.Set(kBig, kSmall, true);
    matrix.Set(1, 1, true);
    matrix.Set(1, 2, true);
    matrix.Set(1, 3, true);
    PairFinder finder;
    for (int round = 0; round < 2; ++round)
        for (const Field& f : fields) {
            SCOPED_TRACE(f.name);
            std::vector<PairFinder::IndexPair> expected;
            if (f.checkAgainstEveryPair) {
                PairFinder::FindAllPairs(f.shapes, matrix, expected);
            } else {
                for (std::uint32_t j = 1; j < f.shapes.size(); ++j)
                    if (f.shapes[j].layer == kSmall && Overlaps(f.shapes[0], f.shapes[j]))
                        expected.emplace_back(0, j);
            }
            std::vector<PairFinder::IndexPair> found;
            finder.Find(f.shapes, matrix, found);
            EXPECT_EQ(found, expected);
            EXPECT_GT(expected.size(), 30u);
        }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Layers that hold only circles or only boxes are searched four entries a step, with the exact tests done
// side by side: every pairing of circles and boxes, touching edges on a lattice, fields far from the origin,
// looks as wide as the field and runs of every length must give what testing every pair gives.
TEST(TriggerShapes, LayersOfOneKindMatchEveryPair) {
    struct Field {
        const char* name;
        int count;
        float width, height; // centres in [-width, width] x [-height, height], moved by `shift`
        float shift;
        float minSize, maxSize; // radius or half size
        bool lattice;           // centres and sizes on a 0.25 lattice: many exact touches
    };
    const std::vector<Field> fields = {
        {"small shapes, sparse", 600, 40, 40, 0, 0.05f, 1, false},
        {"crowded", 500, 6, 6, 0, 0.1f, 1.2f, false},
        {"touching on a lattice", 400, 5, 5, 0, 0.25f, 1, true},
        {"far from the origin", 400, 8, 8, 2.0e5f, 0.1f, 1, false},
        {"a narrow strip under wide looks", 400, 2, 30, 0, 0.05f, 3, false},
    };
    // Layer 1 circles and 2 boxes look into 3 circles and 4 boxes; 5 circles meet each other, 6 boxes too.
    LayerMatrix matrix = LayerMatrix::None();
    for (int looking : {1, 2})
        for (int plane : {3, 4})
            matrix.Set(looking, plane, true);
    matrix.Set(5, 5, true);
    matrix.Set(6, 6, true);
    PairFinder finder;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        std::mt19937 rng(21);
        std::uniform_real_distribution<float> unit(0, 1);
        auto snap = [&](float v) { return f.lattice ? std::round(v * 4) / 4 : v; };
        auto between = [&](float lo, float hi) { return snap(lo + (hi - lo) * unit(rng)); };
        std::vector<Shape> shapes;
        for (int i = 0; i < f.count; ++i) {
            // The planes (3, 4) hold most shapes, so the other layers look into them.
            const int layer = i % 8 < 2 ? 1 + i % 2 : i % 8 < 6 ? 3 + i % 2 : 5 + i % 2;
            const Vec2 c{between(-f.width, f.width) + f.shift, between(-f.height, f.height) - f.shift};
            const float size = std::max(0.25f * static_cast<float>(f.lattice), between(f.minSize, f.maxSize));
            if (layer % 2 == 0)
                shapes.push_back(
                    Shape::Box(c, {size, std::max(0.25f, between(f.minSize, f.maxSize))}, layer));
            else
                shapes.push_back(Shape::Circle(c, size, layer));
        }
        std::vector<PairFinder::IndexPair> grid, all;
        for (int round = 0; round < 2; ++round) {
            finder.Find(shapes, matrix, grid);
            PairFinder::FindAllPairs(shapes, matrix, all);
            EXPECT_EQ(grid, all);
        }
        std::vector<bool> layersMet(8, false);
        for (const auto& [i, j] : all)
            layersMet[static_cast<std::size_t>(shapes[i].layer)] =
                layersMet[static_cast<std::size_t>(shapes[j].layer)] = true;
        for (int layer = 1; layer <= 6; ++layer)
            EXPECT_TRUE(layersMet[static_cast<std::size_t>(layer)]) << "layer " << layer;
    }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Which side of a pair of layers looks into the other is chosen from what each side cost when it last
// looked, and the side not taken is tried again now and then: a crowd of small shapes against more shapes
// of mixed sizes (the side with fewer shapes is the dear one), wide shapes looking into that crowd too, the
// field drifting call after call. Every call, whichever sides it took, must give what testing every pair
// gives.
TEST(TriggerShapes, EverySideOfALayerPairFindsTheSamePairsCallAfterCall) {
    constexpr int kCrowd = 1, kMixed = 2, kWide = 3, kBoxes = 4;
    LayerMatrix matrix = LayerMatrix::None();
    matrix.Set(kCrowd, kMixed, true);
    matrix.Set(kCrowd, kWide, true);
    matrix.Set(kCrowd, kBoxes, true);
    matrix.Set(kMixed, kMixed, true);
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> unit(0, 1);
    auto between = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
    std::vector<Shape> shapes;
    for (int i = 0; i < 400; ++i) {
        const Vec2 c{between(-2.5f, 2.5f), between(-3, 3)};
        if (i % 20 == 0)
            shapes.push_back(Shape::Circle(c, between(1, 3), kWide));
        else if (i % 50 == 1)
            shapes.push_back(Shape::Box(c, {between(0.2f, 2), between(0.2f, 1)}, kBoxes));
        else if (i % 3 == 0)
            shapes.push_back(Shape::Circle(c, 0.15f, kCrowd));
        else
            shapes.push_back(Shape::Circle(c, i % 7 == 0 ? 0.5f : i % 97 == 0 ? 1.25f : 0.05f, kMixed));
    }
    PairFinder finder;
    std::vector<PairFinder::IndexPair> grid, all;
    for (int call = 0; call < 132; ++call) { // the side not taken is tried at calls 1 and 129
        SCOPED_TRACE("call " + std::to_string(call));
        for (Shape& s : shapes) {
            const Vec2 c{s.centre.x + between(-0.05f, 0.05f), s.centre.y + between(-0.05f, 0.05f)};
            s = s.kind == Shape::Kind::Circle ? Shape::Circle(c, s.radius, s.layer)
                                              : Shape::Box(c, s.half, s.layer);
        }
        finder.Find(shapes, matrix, grid);
        PairFinder::FindAllPairs(shapes, matrix, all);
        ASSERT_EQ(grid, all);
        ASSERT_GT(all.size(), 500u);
    }
}

} // namespace
} // namespace engine
