#include "engine/trigger2d/PairFinder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kMaxCellIndex = 2147483647.0; // cell indices fit in 31 bits
constexpr double kMaxCellsPerShape = 256;      // more goes to the list tested against everything

struct CellMap {
    double originX, originY, cellSize;

    std::uint32_t Index(float v, double origin) const {
        double t = std::floor((static_cast<double>(v) - origin) / cellSize);
        return static_cast<std::uint32_t>(std::clamp(t, 0.0, kMaxCellIndex));
    }
    std::uint32_t X(float v) const { return Index(v, originX); }
    std::uint32_t Y(float v) const { return Index(v, originY); }
    static std::uint64_t Key(std::uint32_t x, std::uint32_t y) { return (std::uint64_t{x} << 32) | y; }
};

bool BoundsTouch(const Shape& a, const Shape& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

} // namespace

void PairFinder::FindAllPairs(std::span<const Shape> shapes, const LayerMatrix& matrix, std::vector<IndexPair>& pairs) {
    pairs.clear();
    const auto n = static_cast<std::uint32_t>(shapes.size());
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = i + 1; j < n; ++j)
            if (matrix.Reports(shapes[i].layer, shapes[j].layer) && Overlaps(shapes[i], shapes[j]))
                pairs.emplace_back(i, j);
}

void PairFinder::Find(std::span<const Shape> shapes, const LayerMatrix& matrix, std::vector<IndexPair>& pairs) {
    pairs.clear();
    const auto n = static_cast<std::uint32_t>(shapes.size());
    if (n < 2)
        return;

    _extents.clear();
    double originX = shapes[0].minX, originY = shapes[0].minY;
    for (const Shape& s : shapes) {
        _extents.push_back(std::max(s.maxX - s.minX, s.maxY - s.minY));
        originX = std::min(originX, static_cast<double>(s.minX));
        originY = std::min(originY, static_cast<double>(s.minY));
    }
    auto middle = _extents.begin() + static_cast<std::ptrdiff_t>(_extents.size() / 2);
    std::nth_element(_extents.begin(), middle, _extents.end());
    double cellSize = *middle;
    if (!(cellSize > 0) || !std::isfinite(cellSize))
        cellSize = 1;
    const CellMap map{originX, originY, cellSize};

    _entries.clear();
    _large.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const Shape& s = shapes[i];
        std::uint32_t x0 = map.X(s.minX), x1 = map.X(s.maxX), y0 = map.Y(s.minY), y1 = map.Y(s.maxY);
        double cells = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(y1) - y0 + 1);
        if (cells > kMaxCellsPerShape) {
            _large.push_back(i);
            continue;
        }
        for (std::uint32_t x = x0; x <= x1; ++x)
            for (std::uint32_t y = y0; y <= y1; ++y)
                _entries.push_back({CellMap::Key(x, y), i});
    }
    std::sort(_entries.begin(), _entries.end(), [](const CellEntry& a, const CellEntry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.shape < b.shape;
    });

    // Within a cell, each pair is reported only in the cell holding the corner where their bounds start to
    // overlap, so a pair sharing several cells is found once.
    for (std::size_t begin = 0; begin < _entries.size();) {
        std::size_t end = begin + 1;
        while (end < _entries.size() && _entries[end].cell == _entries[begin].cell)
            ++end;
        const std::uint64_t cell = _entries[begin].cell;
        for (std::size_t a = begin; a < end; ++a) {
            const std::uint32_t i = _entries[a].shape;
            const Shape& si = shapes[i];
            for (std::size_t b = a + 1; b < end; ++b) {
                const std::uint32_t j = _entries[b].shape;
                const Shape& sj = shapes[j];
                if (!matrix.Reports(si.layer, sj.layer) || !BoundsTouch(si, sj))
                    continue;
                if (CellMap::Key(map.X(std::max(si.minX, sj.minX)), map.Y(std::max(si.minY, sj.minY))) != cell)
                    continue;
                if (Overlaps(si, sj))
                    pairs.emplace_back(i, j); // i < j: entries of a cell are sorted by shape
            }
        }
        begin = end;
    }

    // Large shapes against everything (large-large pairs once).
    for (std::size_t k = 0; k < _large.size(); ++k) {
        const std::uint32_t big = _large[k];
        for (std::uint32_t other = 0; other < n; ++other) {
            if (other == big)
                continue;
            bool otherLarge = std::binary_search(_large.begin(), _large.end(), other);
            if (otherLarge && other < big)
                continue;
            if (matrix.Reports(shapes[big].layer, shapes[other].layer) && Overlaps(shapes[big], shapes[other]))
                pairs.emplace_back(std::min(big, other), std::max(big, other));
        }
    }
    std::sort(pairs.begin(), pairs.end());
}

} // namespace engine
