#include "engine/trigger2d/PairFinder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Entries pack (cell x, cell y, shape) into one sortable key: 22 + 22 + 20 bits.
constexpr int kShapeBits = 20;
constexpr int kAxisBits = 22;
constexpr std::uint32_t kMaxShapes = 1u << kShapeBits;
constexpr double kMaxCellIndex = (1u << kAxisBits) - 1; // farther cells share the last index: still correct
constexpr double kMaxCellsPerShape = 256;               // more goes to the list tested against everything

std::uint64_t CellKey(std::uint32_t x, std::uint32_t y) {
    return (std::uint64_t{x} << kAxisBits) | y;
}

bool BoundsTouch(const Shape& a, const Shape& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

} // namespace

void PairFinder::FindAllPairs(std::span<const Shape> shapes, const LayerMatrix& matrix,
                              std::vector<IndexPair>& pairs) {
    pairs.clear();
    const auto n = static_cast<std::uint32_t>(shapes.size());
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = i + 1; j < n; ++j)
            if (matrix.Reports(shapes[i].layer, shapes[j].layer) && Overlaps(shapes[i], shapes[j]))
                pairs.emplace_back(i, j);
}

void PairFinder::Find(std::span<const Shape> shapes, const LayerMatrix& matrix,
                      std::vector<IndexPair>& pairs) {
    pairs.clear();
    const auto n = static_cast<std::uint32_t>(shapes.size());
    if (n < 2)
        return;
    if (n >= kMaxShapes) {
        FindAllPairs(shapes, matrix, pairs);
        return;
    }

    // Cell size: 1.5 x the mean shape extent, so a typical shape covers a few cells (measured in bench/).
    double originX = shapes[0].minX, originY = shapes[0].minY, extentSum = 0;
    for (const Shape& s : shapes) {
        extentSum += std::max(static_cast<double>(s.maxX) - s.minX, static_cast<double>(s.maxY) - s.minY);
        originX = std::min(originX, static_cast<double>(s.minX));
        originY = std::min(originY, static_cast<double>(s.minY));
    }
    double cellSize = 1.5 * extentSum / n;
    if (!(cellSize > 0) || !std::isfinite(cellSize))
        cellSize = 1;
    auto index = [cellSize](float v, double origin) {
        double t = std::floor((static_cast<double>(v) - origin) / cellSize);
        return static_cast<std::uint32_t>(std::clamp(t, 0.0, kMaxCellIndex));
    };

    _large.clear();
    _spans.resize(n);
    std::uint32_t columns = 0, rows = 0;
    std::size_t covered = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Shape& s = shapes[i];
        CellSpan& span = _spans[i];
        span = {index(s.minX, originX), index(s.minY, originY), index(s.maxX, originX),
                index(s.maxY, originY)};
        double cells =
            (static_cast<double>(span.x1) - span.x0 + 1) * (static_cast<double>(span.y1) - span.y0 + 1);
        if (cells > kMaxCellsPerShape) {
            _large.push_back(i);
            continue;
        }
        covered += static_cast<std::size_t>(cells);
        columns = std::max(columns, span.x1 + 1);
        rows = std::max(rows, span.y1 + 1);
    }

    // Each pair is reported only in the cell holding the corner where their bounds start to overlap (the
    // larger of their first cells per axis), so a pair sharing several cells is found once. `inCell` is
    // ascending.
    auto testCell = [&](std::uint32_t cx, std::uint32_t cy, const std::uint32_t* inCell, std::size_t count) {
        for (std::size_t a = 0; a < count; ++a) {
            const std::uint32_t i = inCell[a];
            const Shape& si = shapes[i];
            const CellSpan& spi = _spans[i];
            for (std::size_t b = a + 1; b < count; ++b) {
                const std::uint32_t j = inCell[b];
                const Shape& sj = shapes[j];
                if (!matrix.Reports(si.layer, sj.layer) || !BoundsTouch(si, sj))
                    continue;
                if (std::max(spi.x0, _spans[j].x0) != cx || std::max(spi.y0, _spans[j].y0) != cy)
                    continue;
                if (Overlaps(si, sj))
                    pairs.emplace_back(i, j);
            }
        }
    };

    const double denseCells = static_cast<double>(columns) * rows;
    if (denseCells <= std::max(1024.0, 4.0 * static_cast<double>(covered))) {
        // A dense grid filled by counting: each cell's list comes out in shape order.
        const std::size_t cells = static_cast<std::size_t>(denseCells);
        _cellStart.assign(cells + 1, 0);
        auto forCells = [&](std::uint32_t i, auto&& visit) {
            const CellSpan& sp = _spans[i];
            for (std::uint32_t y = sp.y0; y <= sp.y1; ++y)
                for (std::uint32_t x = sp.x0; x <= sp.x1; ++x)
                    visit(std::size_t{y} * columns + x);
        };
        std::size_t next = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (next < _large.size() && _large[next] == i) {
                ++next;
                continue;
            }
            forCells(i, [&](std::size_t cell) { ++_cellStart[cell + 1]; });
        }
        for (std::size_t c = 0; c < cells; ++c)
            _cellStart[c + 1] += _cellStart[c];
        _cellShapes.resize(covered);
        _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
        next = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (next < _large.size() && _large[next] == i) {
                ++next;
                continue;
            }
            forCells(i, [&](std::size_t cell) { _cellShapes[_cellFill[cell]++] = i; });
        }
        for (std::size_t c = 0; c < cells; ++c) {
            std::size_t begin = _cellStart[c], count = _cellStart[c + 1] - begin;
            if (count > 1)
                testCell(static_cast<std::uint32_t>(c % columns), static_cast<std::uint32_t>(c / columns),
                         _cellShapes.data() + begin, count);
        }
    } else {
        // Sparse: sort packed (cell, shape) keys.
        _entries.clear();
        std::size_t next = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (next < _large.size() && _large[next] == i) {
                ++next;
                continue;
            }
            const CellSpan& sp = _spans[i];
            for (std::uint32_t x = sp.x0; x <= sp.x1; ++x)
                for (std::uint32_t y = sp.y0; y <= sp.y1; ++y)
                    _entries.push_back((CellKey(x, y) << kShapeBits) | i);
        }
        std::sort(_entries.begin(), _entries.end());
        constexpr std::uint64_t kShapeMask = kMaxShapes - 1;
        _cellShapes.clear();
        for (std::size_t begin = 0; begin < _entries.size();) {
            const std::uint64_t cell = _entries[begin] >> kShapeBits;
            _cellShapes.clear();
            std::size_t end = begin;
            while (end < _entries.size() && (_entries[end] >> kShapeBits) == cell)
                _cellShapes.push_back(static_cast<std::uint32_t>(_entries[end++] & kShapeMask));
            if (_cellShapes.size() > 1)
                testCell(static_cast<std::uint32_t>(cell >> kAxisBits),
                         static_cast<std::uint32_t>(cell & ((1u << kAxisBits) - 1)), _cellShapes.data(),
                         _cellShapes.size());
            begin = end;
        }
    }

    // Large shapes against everything (large-large pairs once).
    for (const std::uint32_t big : _large) {
        for (std::uint32_t other = 0; other < n; ++other) {
            if (other == big || (other < big && std::binary_search(_large.begin(), _large.end(), other)))
                continue;
            if (matrix.Reports(shapes[big].layer, shapes[other].layer) &&
                Overlaps(shapes[big], shapes[other]))
                pairs.emplace_back(std::min(big, other), std::max(big, other));
        }
    }
}

} // namespace engine
