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
constexpr double kMaxCellsPerShape = 256;               // more is tested directly
constexpr double kCellScale = 1.5; // cell size over the shapes' size (measured in bench/)

std::uint64_t CellKey(int layer, std::uint32_t x, std::uint32_t y) {
    return (static_cast<std::uint64_t>(layer) << (2 * kAxisBits)) | (std::uint64_t{x} << kAxisBits) | y;
}

bool BoundsTouch(const Shape& a, const Shape& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Overlaps, with the common case inline: two circles at rest (the same arithmetic as Overlaps).
bool Meet(const Shape& a, const Shape& b) {
    if (a.kind == Shape::Kind::Circle && b.kind == Shape::Kind::Circle && !a.swept && !b.swept) {
        const float dx = a.centre.x - b.centre.x, dy = a.centre.y - b.centre.y;
        const float reach = a.radius + b.radius;
        return dx * dx + dy * dy < reach * reach;
    }
    return Overlaps(a, b);
}

double Extent(const Shape& s) {
    return std::max(static_cast<double>(s.maxX) - s.minX, static_cast<double>(s.maxY) - s.minY);
}

template <class Visit> void ForEachBit(std::uint32_t mask, Visit&& visit) {
    while (mask) {
        visit(std::countr_zero(mask));
        mask &= mask - 1;
    }
}

// Sorts pairs by (first, second): a counting sort by the first index (one pass to count, one to place),
// then each first index's few partners in place; std::sort for a few pairs.
void SortPairs(std::vector<PairFinder::IndexPair>& pairs, std::vector<PairFinder::IndexPair>& scratch,
               std::vector<std::uint32_t>& starts, std::size_t shapeCount) {
    const std::size_t count = pairs.size();
    if (count < 64) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    starts.assign(shapeCount + 1, 0);
    for (const auto& p : pairs)
        ++starts[p.first + 1];
    for (std::size_t k = 0; k < shapeCount; ++k)
        starts[k + 1] += starts[k];
    scratch.resize(count);
    for (const auto& p : pairs)
        scratch[starts[p.first]++] = p; // starts[k] ends at the next first index's start
    std::uint32_t begin = 0;
    for (std::size_t k = 0; k < shapeCount; ++k) {
        const std::uint32_t end = starts[k];
        if (end - begin > 24) {
            std::sort(scratch.begin() + begin, scratch.begin() + end);
        } else {
            for (std::uint32_t i = begin + 1; i < end; ++i) // insertion sort by the second index
                for (std::uint32_t j = i; j > begin && scratch[j].second < scratch[j - 1].second; --j)
                    std::swap(scratch[j], scratch[j - 1]);
        }
        begin = end;
    }
    pairs.swap(scratch);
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

std::uint32_t PairFinder::CellIndex(float v, double origin, double inverseCellSize) const {
    // Truncation is the floor here: below 0 is clamped first (NaN too).
    const double t = (static_cast<double>(v) - origin) * inverseCellSize;
    return t > 0 ? static_cast<std::uint32_t>(std::min(t, kMaxCellIndex)) : 0;
}

PairFinder::CellSpan PairFinder::SpanIn(int plane, const Shape& s) const {
    const double inverse = _planes[plane].inverseCellSize;
    return {CellIndex(s.minX, _originX, inverse), CellIndex(s.minY, _originY, inverse),
            CellIndex(s.maxX, _originX, inverse), CellIndex(s.maxY, _originY, inverse)};
}

namespace {
double Cells(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
    return (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(y1) - y0 + 1);
}
} // namespace

std::size_t PairFinder::Slot(int layer, std::uint32_t x, std::uint32_t y) const {
    if (_dense) {
        const Plane& p = _planes[layer];
        return p.firstSlot + std::size_t{y} * p.columns + x;
    }
    return static_cast<std::size_t>((CellKey(layer, x, y) * 0x9E3779B97F4A7C15ull) >> (64 - _bucketBits));
}

// Calls visit(entry) for the grid's entries of a layer in cell (x, y); a cell outside a dense plane holds
// none.
template <class Visit>
void PairFinder::ForEntries(int layer, std::uint32_t x, std::uint32_t y, Visit&& visit) const {
    if (_dense && (x >= _planes[layer].columns || y >= _planes[layer].rows))
        return;
    const std::size_t slot = Slot(layer, x, y);
    const Entry* e = _entries.data() + _slotStart[slot];
    const Entry* const end = _entries.data() + _slotStart[slot + 1];
    if (_dense) { // a dense slot is one cell
        for (; e != end; ++e)
            visit(*e);
        return;
    }
    const std::uint64_t key = CellKey(layer, x, y);
    for (; e != end; ++e)
        if (e->key == key)
            visit(*e);
}

template <class Visit> void PairFinder::ForLayer(int layer, Visit&& visit) const {
    for (std::uint32_t k = _layerStart[layer]; k < _layerStart[layer + 1]; ++k)
        visit(_byLayer[k]);
}

void PairFinder::Place(std::span<const Shape> shapes, const LayerMatrix* matrix) {
    const auto n = static_cast<std::uint32_t>(shapes.size());
    auto takesPart = [&](const Shape& s) {
        return matrix ? matrix->Row(s.layer) != 0 : s.layer >= 0 && s.layer < Layers::Count;
    };
    double originX = std::numeric_limits<double>::infinity(), originY = originX;
    _layerStart.assign(Layers::Count + 1, 0);
    for (const Shape& s : shapes) {
        if (!takesPart(s))
            continue;
        ++_layerStart[static_cast<std::size_t>(s.layer) + 1];
        originX = std::min(originX, static_cast<double>(s.minX));
        originY = std::min(originY, static_cast<double>(s.minY));
    }
    _originX = std::isfinite(originX) ? originX : 0;
    _originY = std::isfinite(originY) ? originY : 0;
    for (int l = 0; l < Layers::Count; ++l)
        _layerStart[l + 1] += _layerStart[l];
    _byLayer.resize(_layerStart[Layers::Count]);
    std::uint32_t fill[Layers::Count];
    std::copy(_layerStart.begin(), _layerStart.end() - 1, fill);
    for (std::uint32_t i = 0; i < n; ++i)
        if (takesPart(shapes[i]))
            _byLayer[fill[shapes[i].layer]++] = i;
    _isLarge.assign(n, 0);
    _large.clear();
}

void PairFinder::SizePlanes(std::span<const Shape> shapes, std::uint32_t planes) {
    double meanExtent[Layers::Count] = {};
    for (int l = 0; l < Layers::Count; ++l) {
        ForLayer(l, [&](std::uint32_t i) { meanExtent[l] += Extent(shapes[i]); });
        if (Count(l) > 0)
            meanExtent[l] /= Count(l);
    }
    // Cells about the geometric mean of the two sides' sizes: few cells per looking shape, few shapes per
    // cell.
    ForEachBit(planes, [&](int plane) {
        double looking = 0, lookers = 0;
        for (int a = 0; a < Layers::Count; ++a)
            if ((_queries[a] >> plane) & 1u) {
                looking += meanExtent[a] * Count(a);
                lookers += Count(a);
            }
        const double other = lookers > 0 ? looking / lookers : meanExtent[plane];
        double cell = kCellScale * std::sqrt(other * meanExtent[plane]);
        if (!(cell > 0) || !std::isfinite(1 / cell))
            cell = kCellScale * std::max(other, meanExtent[plane]);
        if (!(cell > 0) || !std::isfinite(cell) || !std::isfinite(1 / cell))
            cell = 1;
        _planes[plane].inverseCellSize = 1 / cell;
    });
}

void PairFinder::FillPlanes(std::span<const Shape> shapes, std::uint32_t planes) {
    _spans.resize(shapes.size());
    std::size_t covered = 0;
    double dense = 0;
    ForEachBit(planes, [&](int plane) {
        Plane& p = _planes[plane];
        p.columns = p.rows = 0;
        ForLayer(plane, [&](std::uint32_t i) {
            const CellSpan span = SpanIn(plane, shapes[i]);
            _spans[i] = span;
            const double cells = Cells(span.x0, span.y0, span.x1, span.y1);
            if (cells > kMaxCellsPerShape) {
                _isLarge[i] = 1;
                _large.push_back(i);
                return;
            }
            covered += static_cast<std::size_t>(cells);
            p.columns = std::max(p.columns, span.x1 + 1);
            p.rows = std::max(p.rows, span.y1 + 1);
        });
        dense += static_cast<double>(p.columns) * p.rows;
    });
    // Dense planes of cells when the field is compact, else a hashed table of about one bucket per entry.
    _dense = dense <= std::max(4096.0, 4.0 * static_cast<double>(covered));
    std::size_t slots = 0;
    if (_dense) {
        ForEachBit(planes, [&](int plane) {
            _planes[plane].firstSlot = slots;
            slots += std::size_t{_planes[plane].columns} * _planes[plane].rows;
        });
    } else {
        _bucketBits = std::max(4, static_cast<int>(std::bit_width(covered)));
        slots = std::size_t{1} << _bucketBits;
    }
    _slotStart.assign(slots + 1, 0);
    auto forCells = [&](auto&& visit) {
        ForEachBit(planes, [&](int plane) {
            ForLayer(plane, [&](std::uint32_t i) {
                if (_isLarge[i])
                    return;
                const CellSpan& sp = _spans[i];
                for (std::uint32_t y = sp.y0; y <= sp.y1; ++y)
                    for (std::uint32_t x = sp.x0; x <= sp.x1; ++x)
                        visit(i, Slot(plane, x, y), CellKey(plane, x, y));
            });
        });
    };
    forCells([&](std::uint32_t, std::size_t slot, std::uint64_t) { ++_slotStart[slot + 1]; });
    for (std::size_t b = 0; b < slots; ++b)
        _slotStart[b + 1] += _slotStart[b];
    // Filled through each slot's start, which ends at the next slot's; shifted back after.
    _entries.resize(covered);
    forCells([&](std::uint32_t i, std::size_t slot, std::uint64_t key) {
        const Shape& s = shapes[i];
        _entries[_slotStart[slot]++] = {key, s.minX, s.minY, s.maxX, s.maxY, i, _spans[i].x0, _spans[i].y0};
    });
    for (std::size_t b = slots; b > 0; --b)
        _slotStart[b] = _slotStart[b - 1];
    _slotStart[0] = 0;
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
    // plane of the other.
    std::fill(std::begin(_queries), std::end(_queries), 0u);
    for (int a = 0; a < Layers::Count; ++a)
        ForEachBit(matrix.Row(a) & ~((1u << a) - 1), [&](int b) {
            if (Count(a) == 0 || Count(b) == 0)
                return;
            if (a == b || Count(a) <= Count(b))
                _queries[a] |= 1u << b;
            else
                _queries[b] |= 1u << a;
        });
    std::uint32_t planes = 0;
    for (std::uint32_t q : _queries)
        planes |= q;
    SizePlanes(shapes, planes);
    FillPlanes(shapes, planes);
    SearchCells(shapes, pairs);
    SearchLarge(shapes, pairs);
    SortPairs(pairs, _sortScratch, _sortStarts, shapes.size());
}

void PairFinder::SearchCells(std::span<const Shape> shapes, std::vector<IndexPair>& pairs) const {
    // In a plane, a pair is reported only in the cell holding the corner where their bounds start to overlap
    // (the larger of their first cells per axis), so a pair sharing several cells is found once. Within a
    // layer, from the lower index.
    for (int a = 0; a < Layers::Count; ++a) {
        if (_queries[a] == 0)
            continue;
        ForLayer(a, [&](std::uint32_t i) {
            const Shape& si = shapes[i];
            ForEachBit(_queries[a], [&](int plane) {
                const bool own = plane == a;
                if (own && _isLarge[i])
                    return; // its own layer is searched from its side (SearchLarge)
                auto test = [&](std::uint32_t j) {
                    if (Meet(si, shapes[j]))
                        pairs.emplace_back(std::min(i, j), std::max(i, j));
                };
                const CellSpan span = own ? _spans[i] : SpanIn(plane, si);
                if (Cells(span.x0, span.y0, span.x1, span.y1) > kMaxCellsPerShape) {
                    ForLayer(plane, [&](std::uint32_t j) {
                        if (!_isLarge[j] && (!own || j > i) && BoundsTouch(si, shapes[j]))
                            test(j);
                    });
                    return;
                }
                for (std::uint32_t y = span.y0; y <= span.y1; ++y)
                    for (std::uint32_t x = span.x0; x <= span.x1; ++x)
                        ForEntries(plane, x, y, [&](const Entry& e) {
                            if ((own && e.shape <= i) || si.minX > e.maxX || e.minX > si.maxX ||
                                si.minY > e.maxY || e.minY > si.maxY)
                                return;
                            if (std::max(span.x0, e.x0) == x && std::max(span.y0, e.y0) == y)
                                test(e.shape);
                        });
            });
        });
    }
}

void PairFinder::SearchLarge(std::span<const Shape> shapes, std::vector<IndexPair>& pairs) const {
    // A shape too large for its layer's plane is tested against every shape that looks into the plane; two
    // such shapes of one layer from the lower index.
    for (const std::uint32_t big : _large) {
        const Shape& sb = shapes[big];
        const int plane = sb.layer;
        for (int a = 0; a < Layers::Count; ++a) {
            if (((_queries[a] >> plane) & 1u) == 0)
                continue;
            ForLayer(a, [&](std::uint32_t j) {
                if (a == plane && (j == big || (_isLarge[j] && j < big)))
                    return;
                if (BoundsTouch(sb, shapes[j]) && Meet(sb, shapes[j]))
                    pairs.emplace_back(std::min(big, j), std::max(big, j));
            });
        }
    }
}

void PairFinder::Index(std::span<const Shape> shapes) {
    if (shapes.size() >= kMaxShapes)
        throw std::length_error("PairFinder::Index: too many shapes");
    _indexed = shapes;
    Place(shapes, nullptr);
    std::fill(std::begin(_queries), std::end(_queries), 0u);
    std::uint32_t planes = 0;
    for (int l = 0; l < Layers::Count; ++l)
        if (Count(l) > 0)
            planes |= 1u << l;
    SizePlanes(shapes, planes);
    FillPlanes(shapes, planes);
    _seen.assign(shapes.size(), 0);
    _query = 0;
}

void PairFinder::Candidates(const Shape& area, std::uint32_t layerMask, std::vector<std::uint32_t>& out) {
    out.clear();
    if (_indexed.empty())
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
    ForEachBit(layerMask, [&](int layer) {
        if (Count(layer) == 0)
            return;
        const CellSpan span = SpanIn(layer, area);
        if (Cells(span.x0, span.y0, span.x1, span.y1) > std::max(kMaxCellsPerShape, 1.0 * Count(layer))) {
            ForLayer(layer, take); // an area wider than the layer's field: every shape of it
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
