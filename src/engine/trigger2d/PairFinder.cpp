#include "engine/trigger2d/PairFinder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr int kAxisBits = 22;
constexpr std::uint32_t kMaxShapes = 1u << 20;
constexpr double kMaxCellIndex = (1u << kAxisBits) - 1; // farther cells share the last index: still correct
constexpr double kMaxCellsPerShape = 256;               // more goes to the list tested directly

std::uint64_t CellKey(int layer, std::uint32_t x, std::uint32_t y) {
    return (static_cast<std::uint64_t>(layer) << (2 * kAxisBits)) | (std::uint64_t{x} << kAxisBits) | y;
}

bool BoundsTouch(const Shape& a, const Shape& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

bool LayerInRange(int layer) {
    return layer >= 0 && layer < Layers::Count;
}

// Sorts pairs by (first, second): a radix sort over the bits the indices use, std::sort for a few.
void SortPairs(std::vector<PairFinder::IndexPair>& pairs, std::vector<std::uint64_t>& scratch,
               std::size_t shapeCount) {
    const std::size_t count = pairs.size();
    if (count < 64) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    const int bits = std::max(1, static_cast<int>(std::bit_width(shapeCount)));
    scratch.resize(2 * count);
    std::uint64_t* from = scratch.data();
    std::uint64_t* to = from + count;
    for (std::size_t k = 0; k < count; ++k)
        from[k] = (std::uint64_t{pairs[k].first} << bits) | pairs[k].second;
    std::size_t histogram[256];
    for (int shift = 0; shift < 2 * bits; shift += 8) {
        std::fill(std::begin(histogram), std::end(histogram), 0);
        for (std::size_t k = 0; k < count; ++k)
            ++histogram[(from[k] >> shift) & 0xFF];
        std::size_t sum = 0;
        for (std::size_t& h : histogram)
            sum += std::exchange(h, sum);
        for (std::size_t k = 0; k < count; ++k)
            to[histogram[(from[k] >> shift) & 0xFF]++] = from[k];
        std::swap(from, to);
    }
    const std::uint64_t low = (std::uint64_t{1} << bits) - 1;
    for (std::size_t k = 0; k < count; ++k)
        pairs[k] = {static_cast<std::uint32_t>(from[k] >> bits), static_cast<std::uint32_t>(from[k] & low)};
}

template <class Visit> void ForEachBit(std::uint32_t mask, Visit&& visit) {
    while (mask) {
        visit(std::countr_zero(mask));
        mask &= mask - 1;
    }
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

std::uint32_t PairFinder::CellIndex(float v, double origin) const {
    // Truncation is the floor here: below 0 is clamped first (NaN too).
    const double t = (static_cast<double>(v) - origin) * _inverseCellSize;
    return t > 0 ? static_cast<std::uint32_t>(std::min(t, kMaxCellIndex)) : 0;
}

std::size_t PairFinder::Slot(int layer, std::uint32_t x, std::uint32_t y) const {
    if (_columns != 0) // dense: one plane of cells per layer in the grid
        return (std::size_t{_plane[layer]} * _rows + y) * _columns + x;
    return static_cast<std::size_t>((CellKey(layer, x, y) * 0x9E3779B97F4A7C15ull) >> (64 - _bucketBits));
}

void PairFinder::Place(std::span<const Shape> shapes, const LayerMatrix* matrix) {
    const auto n = static_cast<std::uint32_t>(shapes.size());
    auto takesPart = [&](const Shape& s) {
        return matrix ? matrix->Row(s.layer) != 0 : LayerInRange(s.layer);
    };

    // Cell size: 1.5 x the mean shape extent, so a typical shape covers a few cells (measured in bench/).
    double originX = std::numeric_limits<double>::infinity(), originY = originX, extentSum = 0;
    std::uint32_t taking = 0;
    for (const Shape& s : shapes) {
        if (!takesPart(s))
            continue;
        ++taking;
        extentSum += std::max(static_cast<double>(s.maxX) - s.minX, static_cast<double>(s.maxY) - s.minY);
        originX = std::min(originX, static_cast<double>(s.minX));
        originY = std::min(originY, static_cast<double>(s.minY));
    }
    double cellSize = taking ? 1.5 * extentSum / taking : 1;
    if (!(cellSize > 0) || !std::isfinite(cellSize) || !std::isfinite(1 / cellSize))
        cellSize = 1;
    _inverseCellSize = 1 / cellSize;
    _originX = std::isfinite(originX) ? originX : 0;
    _originY = std::isfinite(originY) ? originY : 0;

    // Per layer, the shapes taking part in index order.
    _layerStart.assign(Layers::Count + 1, 0);
    for (const Shape& s : shapes)
        if (takesPart(s))
            ++_layerStart[static_cast<std::size_t>(s.layer) + 1];
    for (int l = 0; l < Layers::Count; ++l)
        _layerStart[l + 1] += _layerStart[l];
    _byLayer.resize(taking);
    std::uint32_t fill[Layers::Count];
    std::copy(_layerStart.begin(), _layerStart.end() - 1, fill);
    for (std::uint32_t i = 0; i < n; ++i)
        if (takesPart(shapes[i]))
            _byLayer[fill[shapes[i].layer]++] = i;

    _spans.resize(n);
    _isLarge.assign(n, 0);
    _large.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const Shape& s = shapes[i];
        if (!takesPart(s))
            continue;
        CellSpan& span = _spans[i];
        span = {CellIndex(s.minX, _originX), CellIndex(s.minY, _originY), CellIndex(s.maxX, _originX),
                CellIndex(s.maxY, _originY)};
        double cells =
            (static_cast<double>(span.x1) - span.x0 + 1) * (static_cast<double>(span.y1) - span.y0 + 1);
        if (cells > kMaxCellsPerShape) {
            _isLarge[i] = 1;
            _large.push_back(i);
        }
    }
}

void PairFinder::FillBuckets(std::span<const Shape> shapes, std::uint32_t layers) {
    auto inGrid = [&](std::uint32_t i) { return !_isLarge[i] && ((layers >> shapes[i].layer) & 1u) != 0; };
    std::size_t covered = 0;
    std::uint32_t columns = 0, rows = 0, planes = 0;
    for (std::uint32_t i : _byLayer)
        if (inGrid(i)) {
            const CellSpan& sp = _spans[i];
            covered += std::size_t{sp.x1 - sp.x0 + 1} * (sp.y1 - sp.y0 + 1);
            columns = std::max(columns, sp.x1 + 1);
            rows = std::max(rows, sp.y1 + 1);
        }
    ForEachBit(layers, [&](int layer) { _plane[layer] = planes++; });
    // Dense planes of cells when the field is compact, else a hashed table of about one bucket per entry.
    const double dense = static_cast<double>(planes) * columns * rows;
    std::size_t slots;
    if (dense <= std::max(4096.0, 4.0 * static_cast<double>(covered))) {
        _columns = columns;
        _rows = rows;
        slots = static_cast<std::size_t>(dense);
    } else {
        _columns = _rows = 0;
        _bucketBits = std::max(4, static_cast<int>(std::bit_width(covered)));
        slots = std::size_t{1} << _bucketBits;
    }
    _slotStart.assign(slots + 1, 0);
    auto forCells = [&](std::uint32_t i, auto&& visit) {
        const CellSpan& sp = _spans[i];
        const int layer = shapes[i].layer;
        for (std::uint32_t y = sp.y0; y <= sp.y1; ++y)
            for (std::uint32_t x = sp.x0; x <= sp.x1; ++x)
                visit(Slot(layer, x, y), CellKey(layer, x, y));
    };
    for (std::uint32_t i : _byLayer)
        if (inGrid(i))
            forCells(i, [&](std::size_t slot, std::uint64_t) { ++_slotStart[slot + 1]; });
    for (std::size_t b = 0; b < slots; ++b)
        _slotStart[b + 1] += _slotStart[b];
    // Filled through each slot's start, which ends at the next slot's; shifted back after.
    _entries.resize(covered);
    for (std::uint32_t i : _byLayer)
        if (inGrid(i)) {
            const Shape& s = shapes[i];
            forCells(i, [&](std::size_t slot, std::uint64_t key) {
                _entries[_slotStart[slot]++] = {key, s.minX, s.minY, s.maxX, s.maxY, i};
            });
        }
    for (std::size_t b = slots; b > 0; --b)
        _slotStart[b] = _slotStart[b - 1];
    _slotStart[0] = 0;
}

// Calls visit(entry) for the grid's entries of a layer in cell (x, y); a cell outside a dense grid holds
// none.
template <class Visit>
void PairFinder::ForEntries(int layer, std::uint32_t x, std::uint32_t y, Visit&& visit) const {
    if (_columns != 0 && (x >= _columns || y >= _rows))
        return;
    const std::size_t slot = Slot(layer, x, y);
    const std::uint64_t key = CellKey(layer, x, y);
    for (std::size_t e = _slotStart[slot]; e < _slotStart[slot + 1]; ++e)
        if (_entries[e].key == key)
            visit(_entries[e]);
}

void PairFinder::Find(std::span<const Shape> shapes, const LayerMatrix& matrix,
                      std::vector<IndexPair>& pairs) {
    pairs.clear();
    _indexed = {};
    if (shapes.size() < 2)
        return;
    if (shapes.size() >= kMaxShapes) {
        FindAllPairs(shapes, matrix, pairs);
        return;
    }
    Place(shapes, &matrix);

    // Each reporting pair of layers is searched from one side: the layer with fewer shapes looks into the
    // cells of the other.
    auto count = [&](int layer) { return _layerStart[layer + 1] - _layerStart[layer]; };
    std::fill(std::begin(_queries), std::end(_queries), 0u);
    for (int a = 0; a < Layers::Count; ++a)
        ForEachBit(matrix.Row(a) & ~((1u << a) - 1), [&](int b) {
            if (count(a) == 0 || count(b) == 0)
                return;
            if (a == b || count(a) <= count(b))
                _queries[a] |= 1u << b;
            else
                _queries[b] |= 1u << a;
        });
    std::uint32_t looked = 0; // the layers some shape looks into: only these go into the grid
    for (std::uint32_t q : _queries)
        looked |= q;
    FillBuckets(shapes, looked);
    SearchCells(shapes, pairs);
    SearchLarge(shapes, matrix, pairs);
    SortPairs(pairs, _sortScratch, shapes.size());
}

void PairFinder::SearchCells(std::span<const Shape> shapes, std::vector<IndexPair>& pairs) const {
    // A pair is reported only in the cell holding the corner where their bounds start to overlap (the
    // larger of their first cells per axis), so a pair sharing several cells is found once.
    for (int a = 0; a < Layers::Count; ++a) {
        const std::uint32_t looks = _queries[a];
        if (looks == 0)
            continue;
        for (std::uint32_t k = _layerStart[a]; k < _layerStart[a + 1]; ++k) {
            const std::uint32_t i = _byLayer[k];
            if (_isLarge[i])
                continue;
            const Shape& si = shapes[i];
            const CellSpan& spi = _spans[i];
            for (std::uint32_t y = spi.y0; y <= spi.y1; ++y)
                for (std::uint32_t x = spi.x0; x <= spi.x1; ++x)
                    ForEachBit(looks, [&](int layer) {
                        ForEntries(layer, x, y, [&](const Entry& e) {
                            const std::uint32_t j = e.shape;
                            if ((layer == a && j <= i) || si.minX > e.maxX || e.minX > si.maxX ||
                                si.minY > e.maxY || e.minY > si.maxY)
                                return;
                            if (std::max(spi.x0, CellIndex(e.minX, _originX)) != x ||
                                std::max(spi.y0, CellIndex(e.minY, _originY)) != y)
                                return;
                            if (Overlaps(si, shapes[j]))
                                pairs.emplace_back(std::min(i, j), std::max(i, j));
                        });
                    });
        }
    }
}

void PairFinder::SearchLarge(std::span<const Shape> shapes, const LayerMatrix& matrix,
                             std::vector<IndexPair>& pairs) const {
    // Large shapes against every shape of their reporting layers; a pair of large ones from the lower side.
    for (const std::uint32_t big : _large) {
        const Shape& sb = shapes[big];
        ForEachBit(matrix.Row(sb.layer), [&](int layer) {
            for (std::uint32_t k = _layerStart[layer]; k < _layerStart[layer + 1]; ++k) {
                const std::uint32_t other = _byLayer[k];
                if (other == big || (_isLarge[other] && other < big))
                    continue;
                if (BoundsTouch(sb, shapes[other]) && Overlaps(sb, shapes[other]))
                    pairs.emplace_back(std::min(big, other), std::max(big, other));
            }
        });
    }
}

void PairFinder::Index(std::span<const Shape> shapes) {
    _indexed = shapes;
    if (shapes.size() >= kMaxShapes)
        throw std::length_error("PairFinder::Index: too many shapes");
    Place(shapes, nullptr);
    FillBuckets(shapes, Layers::AllLayers);
    _seen.assign(shapes.size(), 0);
    _query = 0;
}

void PairFinder::Candidates(const Shape& area, std::uint32_t layerMask, std::vector<std::uint32_t>& out) {
    out.clear();
    if (_indexed.empty() || _slotStart.empty())
        return;
    if (++_query == 0) {
        std::fill(_seen.begin(), _seen.end(), 0u);
        _query = 1;
    }
    auto take = [&](std::uint32_t j) {
        if (_seen[j] != _query && BoundsTouch(area, _indexed[j])) {
            _seen[j] = _query;
            out.push_back(j);
        }
    };
    const CellSpan span{CellIndex(area.minX, _originX), CellIndex(area.minY, _originY),
                        CellIndex(area.maxX, _originX), CellIndex(area.maxY, _originY)};
    const double cells =
        (static_cast<double>(span.x1) - span.x0 + 1) * (static_cast<double>(span.y1) - span.y0 + 1);
    ForEachBit(layerMask, [&](int layer) {
        if (cells > static_cast<double>(_entries.size())) { // an area wider than the field: every shape
            for (std::uint32_t k = _layerStart[layer]; k < _layerStart[layer + 1]; ++k)
                take(_byLayer[k]);
            return;
        }
        for (std::uint32_t y = span.y0; y <= span.y1; ++y)
            for (std::uint32_t x = span.x0; x <= span.x1; ++x)
                ForEntries(layer, x, y, [&](const Entry& e) { take(e.shape); });
    });
    for (const std::uint32_t big : _large)
        if ((layerMask >> _indexed[big].layer) & 1u)
            take(big);
    std::sort(out.begin(), out.end());
}

} // namespace engine
