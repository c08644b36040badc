#pragma once

#include "engine/trigger2d/LayerMatrix.h"
#include "engine/trigger2d/Shape.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Finds the overlapping pairs among a set of shapes whose layers report. Each reporting pair of layers is
// searched from one side: the shapes of the layer with fewer shapes look into a grid of the other layer's
// shapes (one plane per layer, its cell size fitted to both layers' shape sizes; dense when the field is
// compact, hashed otherwise), so layers that never meet cost nothing and a crowd of small shapes is not
// searched at the scale of large ones. Shapes covering too many cells of a plane are tested directly.
// Keeps its scratch buffers between calls, so a pass allocates nothing once warm.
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
    struct CellSpan {
        std::uint32_t x0, y0, x1, y1; // the cells of a plane that a shape's bounds cover
    };
    struct Entry {
        std::uint64_t key; // (layer, cell x, cell y)
        float minX, minY, maxX, maxY;
        std::uint32_t shape;
        std::uint32_t x0, y0; // the first cell its bounds cover
    };
    struct Plane {
        double inverseCellSize = 1;
        std::uint32_t columns = 0, rows = 0; // dense grid
        std::size_t firstSlot = 0;
    };

    // The origin, the per-layer lists of the shapes taking part, and which layer looks into which.
    void Place(std::span<const Shape> shapes, const LayerMatrix* matrix);
    void SizePlanes(std::span<const Shape> shapes, std::uint32_t planes);
    void FillPlanes(std::span<const Shape> shapes, std::uint32_t planes);
    void SearchCells(std::span<const Shape> shapes, std::vector<IndexPair>& pairs) const;
    void SearchLarge(std::span<const Shape> shapes, std::vector<IndexPair>& pairs) const;
    CellSpan SpanIn(int plane, const Shape& s) const;
    std::uint32_t CellIndex(float v, double origin, double inverseCellSize) const;
    std::size_t Slot(int layer, std::uint32_t x, std::uint32_t y) const;
    template <class Visit> void ForEntries(int layer, std::uint32_t x, std::uint32_t y, Visit&& visit) const;
    template <class Visit> void ForLayer(int layer, Visit&& visit) const;
    std::uint32_t Count(int layer) const { return _layerStart[layer + 1] - _layerStart[layer]; }

    std::span<const Shape> _indexed;
    double _originX = 0, _originY = 0;
    std::vector<std::uint32_t> _layerStart;  // per layer: where its shapes begin in _byLayer (Count + 1)
    std::vector<std::uint32_t> _byLayer;     // taking part, by layer then index
    std::uint32_t _queries[Layers::Count]{}; // per layer: the planes its shapes look into
    Plane _planes[Layers::Count];
    bool _dense = true;
    int _bucketBits = 0;                   // hashed grid: log2 of its buckets
    std::vector<CellSpan> _spans;          // each shape's cells in its layer's plane
    std::vector<std::uint8_t> _isLarge;    // covers too many cells of its layer's plane: tested directly
    std::vector<std::uint32_t> _large;     // those, ascending
    std::vector<std::uint32_t> _slotStart; // per cell or bucket: where its entries begin in _entries
    std::vector<Entry> _entries;
    std::vector<IndexPair> _sortScratch;
    std::vector<std::uint32_t> _sortStarts;
    std::vector<std::uint32_t> _seen; // Candidates: the query number that last reported a shape
    std::uint32_t _query = 0;
};

} // namespace engine
