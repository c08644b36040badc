#pragma once

#include "engine/trigger2d/LayerMatrix.h"
#include "engine/trigger2d/Shape.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Finds the overlapping pairs among a set of shapes whose layers report. A hashed uniform grid keyed by
// (layer, cell) (dense when the field is compact) narrows the candidates (cell size: the mean shape extent,
// times 1.5): a shape looks only into the cells of the layers its own reports with, so crowds of layers that
// never meet cost nothing. Shapes covering too many cells are tested against the shapes of their reporting
// layers directly. Keeps its scratch buffers between calls, so a pass allocates nothing once warm.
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
    // The indexed shapes on a layer of `layerMask` whose bounds touch the given bounds, ascending, each once.
    // Only bounds are compared: callers test the exact shape.
    void Candidates(const Shape& area, std::uint32_t layerMask, std::vector<std::uint32_t>& out);

private:
    struct CellSpan {
        std::uint32_t x0, y0, x1, y1; // the cells a shape's bounds cover
    };
    struct Entry {
        std::uint64_t key; // (layer, cell x, cell y)
        float minX, minY, maxX, maxY;
        std::uint32_t shape;
    };

    // Cell size and origin from the shapes taking part (a non-empty row), their spans, the large ones, the
    // per-layer lists.
    void Place(std::span<const Shape> shapes, const LayerMatrix* matrix);
    void FillBuckets(std::span<const Shape> shapes, std::uint32_t layers);
    void SearchCells(std::span<const Shape> shapes, std::vector<IndexPair>& pairs) const;
    void SearchLarge(std::span<const Shape> shapes, const LayerMatrix& matrix,
                     std::vector<IndexPair>& pairs) const;
    std::uint32_t CellIndex(float v, double origin) const;
    std::size_t Slot(int layer, std::uint32_t x, std::uint32_t y) const;
    template <class Visit> void ForEntries(int layer, std::uint32_t x, std::uint32_t y, Visit&& visit) const;

    double _inverseCellSize = 1, _originX = 0, _originY = 0;
    std::span<const Shape> _indexed;
    std::vector<CellSpan> _spans;
    std::vector<std::uint8_t> _isLarge;
    std::vector<std::uint32_t> _large;       // shapes covering too many cells, ascending
    std::vector<std::uint32_t> _layerStart;  // per layer: where its shapes begin in _byLayer (Count + 1)
    std::vector<std::uint32_t> _byLayer;     // taking part, by layer then index
    std::uint32_t _queries[Layers::Count]{}; // per layer: the layers whose cells its shapes look into
    std::uint32_t _plane[Layers::Count]{};   // dense grid: each layer's plane of cells
    std::uint32_t _columns = 0, _rows = 0;   // dense grid: its size (0: hashed)
    int _bucketBits = 0;                     // hashed grid: log2 of its buckets
    std::vector<std::uint32_t> _slotStart;   // per cell or bucket: where its entries begin in _entries
    std::vector<Entry> _entries;
    std::vector<std::uint64_t> _sortScratch;
    std::vector<std::uint32_t> _seen; // Candidates: the query number that last reported a shape
    std::uint32_t _query = 0;
};

} // namespace engine
