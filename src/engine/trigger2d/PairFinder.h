#pragma once

#include "engine/trigger2d/LayerMatrix.h"
#include "engine/trigger2d/Shape.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Finds the overlapping pairs among a set of shapes whose layers report. A uniform grid (cell size: the
// mean shape extent, times 1.5) narrows the candidates; shapes covering too many cells are tested against
// all. Keeps its scratch buffers between calls, so a pass allocates nothing once warm.
class PairFinder {
public:
    using IndexPair = std::pair<std::uint32_t, std::uint32_t>;

    // Pairs (i, j) with i < j, each once, in no particular order. Replaces the contents of `pairs`.
    void Find(std::span<const Shape> shapes, const LayerMatrix& matrix, std::vector<IndexPair>& pairs);
    // Every pair tested: the reference for the grid. Sorted.
    static void FindAllPairs(std::span<const Shape> shapes, const LayerMatrix& matrix,
                             std::vector<IndexPair>& pairs);

private:
    struct CellSpan {
        std::uint32_t x0, y0, x1, y1; // the cells a shape's bounds cover
    };
    std::vector<CellSpan> _spans;
    std::vector<std::uint32_t> _large;   // shapes covering too many cells, ascending
    std::vector<std::size_t> _cellStart; // dense grid: where each cell's shapes begin in _cellShapes
    std::vector<std::size_t> _cellFill;
    std::vector<std::uint32_t> _cellShapes;
    std::vector<std::uint64_t> _entries; // sparse grid: (cell, shape) packed, sorted
};

} // namespace engine
