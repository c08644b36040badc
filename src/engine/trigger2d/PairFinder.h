#pragma once

#include "engine/trigger2d/Layers.h"
#include "engine/trigger2d/Shape.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Finds the overlapping pairs among a set of shapes whose layers report. A uniform grid (cell size: the
// median shape extent) narrows the candidates; shapes covering too many cells are tested against all.
// Keeps its scratch buffers between calls, so a pass allocates nothing once warm.
class PairFinder {
public:
    using IndexPair = std::pair<std::uint32_t, std::uint32_t>;

    // Pairs (i, j) with i < j, sorted. Replaces the contents of `pairs`.
    void Find(std::span<const Shape> shapes, const LayerMatrix& matrix, std::vector<IndexPair>& pairs);
    // Every pair tested: the reference for the grid.
    static void FindAllPairs(std::span<const Shape> shapes, const LayerMatrix& matrix, std::vector<IndexPair>& pairs);

private:
    struct CellEntry {
        std::uint64_t cell;
        std::uint32_t shape;
    };
    std::vector<CellEntry> _entries;
    std::vector<std::uint32_t> _large;
    std::vector<float> _extents;
};

} // namespace engine
