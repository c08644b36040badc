#pragma once

#include "engine/trigger2d/LayerMatrix.h"
#include "engine/trigger2d/Shape.h"

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Finds the overlapping pairs among a set of shapes whose layers report. Each reporting pair of layers is
// searched from one side: the shapes of the layer with fewer shapes look into a grid of the other layer's
// shapes, so layers that never meet cost nothing. A layer's grid holds each shape once, in the cell of its
// bounds' lower corner, its cells in rows side by side: a look widens its own bounds downwards by the layer's
// widest shape and reads one run of entries per row, and no pair is seen twice. Shapes far wider than their
// layer's cells are kept aside and tested by every look. Keeps its buffers between calls, so a pass
// allocates nothing once warm.
class PairFinder {
public:
    using IndexPair = std::pair<std::uint32_t, std::uint32_t>;

    // Pairs (i, j) with i < j, each once, sorted. Replaces the contents of `pairs`.
    void Find(std::span<const Shape> shapes, const LayerMatrix& matrix, std::vector<IndexPair>& pairs);
    // Every pair tested: the reference for the grid. Sorted.
    static void FindAllPairs(std::span<const Shape> shapes, const LayerMatrix& matrix,
                             std::vector<IndexPair>& pairs);

    // Indexes `shapes` (kept by reference until the next Index or Find) for Candidates.
    void Index(std::span<const Shape> shapes);
    // The indexed shapes on a layer of `layerMask` whose bounds touch the area's bounds, ascending, each
    // once. Only bounds are compared: callers test the exact shape.
    void Candidates(const Shape& area, std::uint32_t layerMask, std::vector<std::uint32_t>& out);

private:
    // What a plane's exact tests read: all circles at rest, all boxes, or anything (tested from the shape
    // list).
    enum Form : std::uint32_t { kCircles, kBoxes, kMixed };
    struct Plane {
        float originX = 0, originY = 0, inverseCellSize = 1;
        // A shape in the grid starts at most this far left of (below) another's start when they touch.
        float reachX = 0, reachY = 0;
        std::uint32_t columns = 0, rows = 0;
        float lastColumn = 0, lastRow = 0; // columns - 1, rows - 1
        float lastX = 0, lastY = 0;        // the gridded shapes' highest lower corner
        std::size_t firstCell = 0;         // its cells' starts in _cellStart (columns * rows + 1 of them)
        std::uint32_t firstLarge = 0, largeCount = 0; // its shapes kept aside, in _large
        std::uint32_t gridded = 0;                    // shapes in its grid
        std::uint32_t lowest = 0, highest = 0;        // its shapes' lowest and highest index
        Form form = kMixed;
        float largeSize = 0; // a shape wider or taller is kept aside
        double nextCell = 0; // proposed by the last build (0: none)
    };
    // The grid's entries of every plane, a column per value (a plane's cells one after another): circles'
    // centre and radius in a, b, c; boxes' bounds in a, b, c, d. Room for a step of four past the last.
    struct Columns {
        std::vector<float> a, b, c, d;
        std::vector<std::uint32_t> shape;
    };

    // The per-layer lists of the shapes taking part.
    void Place(std::span<const Shape> shapes, const LayerMatrix* matrix);
    void BuildPlanes(std::span<const Shape> shapes, std::uint32_t planes);
    void BuildPlane(std::span<const Shape> shapes, int layer);
    double CellSize(std::span<const Shape> shapes, int layer) const;
    static double CellFor(double width, double height, double extent, std::uint32_t n);
    // The gridded shapes' lower corners' span, widest extents and kinds, and all shapes' summed size.
    struct Spread {
        float originX = std::numeric_limits<float>::infinity(), originY = originX;
        float lastX = -originX, lastY = -originX, reachX = 0, reachY = 0;
        double extent = 0;
        std::uint32_t circles = 0, boxes = 0;
    };
    Spread Stage(std::span<const Shape> shapes, int layer, float largeSize);
    void Frame(std::span<const Shape> shapes, int layer, double cell);
    void FillGrid(std::span<const Shape> shapes, int layer);
    template <bool Large> void FillGrid(std::span<const Shape> shapes, int layer);
    template <bool Large> void PlaceEntries(std::span<const Shape> shapes, int layer);
    // Calls hit(j) for each shape j of the layer whose bounds touch `s`'s (that overlaps `s`, when Exact).
    template <bool Exact, class Hit> void Look(int layer, const Shape& s, Hit&& hit) const;
    // The pairs a look found and the entries it tested.
    struct Found {
        std::uint32_t pairs = 0, tested = 0;
    };
    // The pairs of shape i (`s`) with the shapes of the plane (of `layer`) that overlap it, each as (lower,
    // higher), into `out` (with room for the whole layer and four). Within a layer (Same) only partners
    // above.
    template <bool Same>
    Found PairsOf(const Plane& p, int layer, const Shape& s, std::uint32_t i, IndexPair* out) const;
    // The cells a look at rest covers: columns x0 .. x1, rows y0 .. y1.
    struct Cells {
        std::uint32_t x0, x1, y0, y1;
    };
    static Cells Covered(const Plane& p, const Shape& s);
    // PairsOf for a circle or box at rest over a plane of circles or of boxes: four entries a step, with no
    // branch per entry (most tests go either way).
    template <bool Same, class Test>
    Found Scan(const Plane& p, const Shape& s, std::uint32_t i, const Test& test, IndexPair* out) const;
    // Pairs of one shape sharing its index as first: where they start in their list and their number.
    struct Run {
        std::uint32_t start, count, shape;
    };
    // All found pairs, sorted, into `pairs`.
    void Sort(std::size_t shapeCount, std::vector<IndexPair>& pairs);
    // Which layers look into which planes and what may keep its own run; returns the planes.
    std::uint32_t Plan(const LayerMatrix& matrix);
    // Which of two layers (a < b) looks into the other's plane this time.
    int ChooseSide(int a, int b);
    // What each side taken cost this time, for the next choices.
    void KeepSideCosts();
    // The looks of the layer's shapes into the plane of `plane`.
    template <bool Same> void LookInto(std::span<const Shape> shapes, int layer, int plane);
    static std::uint32_t CellIndex(float v, float origin, float inverseCellSize, std::uint32_t last);
    template <class Visit> void ForLayer(int layer, Visit&& visit) const;
    std::uint32_t Count(int layer) const { return _layerStart[layer + 1] - _layerStart[layer]; }

    std::span<const Shape> _indexed;
    std::vector<std::uint32_t> _layerStart; // per layer: where its shapes begin in _byLayer (Count + 1)
    std::vector<std::uint32_t> _byLayer;    // taking part, by layer then index
    std::vector<std::uint8_t> _layerOf;     // scratch: each shape's layer, or Layers::Count (not taking part)
    std::vector<std::uint64_t> _layerMasks; // scratch: per layer taking part, a bit per shape, 64 a block
    std::uint32_t _queries[Layers::Count]{}; // per layer: the planes its shapes look into
    Plane _planes[Layers::Count];
    std::vector<std::uint32_t> _cellStart; // per plane cell: where its entries begin in _entries
    std::vector<std::uint32_t> _cellOf;    // scratch: each shape's cell, in its layer's order
    Columns _grid;
    std::size_t _entryCount = 0; // in _grid
    std::vector<std::uint32_t> _large;
    std::vector<IndexPair> _found; // the looks' pairs, each (lower, higher) (the first _foundCount hold)
    std::size_t _foundCount = 0;
    // The pairs of looks from above their whole plane (the first _blockPairs hold), a run a look: a run's
    // pairs share their second, the looking shape.
    std::vector<Run> _blocks;
    std::vector<IndexPair> _blockFound;
    std::size_t _blockPairs = 0;
    // The pairs of shapes that have no pairs but those of their own looks (the first _ownPairs hold), by
    // shape, sorted.
    std::vector<Run> _own;
    std::vector<IndexPair> _ownFound;
    std::size_t _ownPairs = 0;
    std::uint32_t _ownBelow[Layers::Count]{};
    std::int64_t _ownAbove[Layers::Count]{};
    std::vector<std::uint64_t> _bits; // sorting scratch, all zero between sorts
    std::vector<IndexPair> _sortScratch;
    std::vector<std::uint32_t> _sortStarts;
    std::vector<std::uint32_t> _sortPlaces; // each pair's place in a scatter
    // Per pair of layers (a < b): searches made, and what each side cost when it last looked (0: not
    // yet), [0] when a looked.
    struct Sides {
        std::uint32_t calls = 0;
        std::uint64_t cost[2] = {0, 0};
    };
    Sides _sides[Layers::Count][Layers::Count];
    // This search's sides taken and what each side's looks cost: the entries they tested and their pairs to
    // sort.
    struct Taken {
        std::uint8_t looker, plane;
    };
    std::vector<Taken> _taken;
    std::uint32_t _spent[Layers::Count][Layers::Count]{};
    mutable std::uint32_t _tested = 0; // entries tested by the looks so far (wraps; only differences read)
};

} // namespace engine
