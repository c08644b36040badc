#include "engine/trigger2d/PairFinder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr std::uint32_t kMaxShapes = 1u << 20;
constexpr double kMaxAxisCells = 1u << 22;
// A shape wider or taller than this many cells of its layer is kept out of the grid (it would widen every
// look into the layer).
constexpr double kLargeCells = 8;
// Cells about the mean spacing of a layer's shapes, at least this part of their mean size (measured in
// bench/).
constexpr double kCellOverExtent = 0.5;

bool CircleMeetsBox(float x, float y, float radius, float minX, float minY, float maxX, float maxY) {
    const float dx = x - std::clamp(x, minX, maxX), dy = y - std::clamp(y, minY, maxY);
    return dx * dx + dy * dy < radius * radius;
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

template <class Visit> void ForEachBit(std::uint32_t mask, Visit&& visit) {
    while (mask) {
        visit(std::countr_zero(mask));
        mask &= mask - 1;
    }
}

// Sorts a run of pairs of one first index by their (distinct) seconds: in place for short runs, through a
// bitmap over the seconds' span when that is dense enough (`bits` all zero before and after), else
// std::sort.
void SortSeconds(PairFinder::IndexPair* run, std::uint32_t n, std::vector<std::uint64_t>& bits) {
    if (n <= 16) {
        for (std::uint32_t k = 1; k < n; ++k) {
            const PairFinder::IndexPair v = run[k];
            std::uint32_t m = k;
            for (; m > 0 && run[m - 1].second > v.second; --m)
                run[m] = run[m - 1];
            run[m] = v;
        }
        return;
    }
    std::uint32_t low = run[0].second, high = run[0].second;
    for (std::uint32_t k = 1; k < n; ++k) {
        low = std::min(low, run[k].second);
        high = std::max(high, run[k].second);
    }
    const std::size_t words = (high - low) / 64 + 1;
    if (words > 4 * std::size_t{n} + 16 || words > bits.size()) {
        std::sort(run, run + n);
        return;
    }
    std::uint64_t* const b = bits.data();
    for (std::uint32_t k = 0; k < n; ++k)
        b[(run[k].second - low) >> 6] |= std::uint64_t{1} << ((run[k].second - low) & 63);
    const std::uint32_t first = run[0].first;
    std::uint32_t out = 0;
    for (std::size_t w = 0; w < words; ++w) {
        for (std::uint64_t word = b[w]; word != 0; word &= word - 1)
            run[out++] = {first, low + static_cast<std::uint32_t>(64 * w + std::countr_zero(word))};
        b[w] = 0;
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

std::uint32_t PairFinder::CellIndex(double v, double origin, double inverseCellSize,
                                    std::uint32_t last) const {
    // Truncation is the floor here: below 0 is clamped first (NaN too). Monotonic in v, which is all the
    // looks rely on.
    const double t = (v - origin) * inverseCellSize;
    return t > 0 ? static_cast<std::uint32_t>(std::min(t, static_cast<double>(last))) : 0;
}

template <class Visit> void PairFinder::ForLayer(int layer, Visit&& visit) const {
    for (std::uint32_t k = _layerStart[layer]; k < _layerStart[layer + 1]; ++k)
        visit(_byLayer[k]);
}

void PairFinder::Place(std::span<const Shape> shapes, const LayerMatrix* matrix) {
    // Each shape read once: its layer kept as a byte for the second round.
    const auto n = static_cast<std::uint32_t>(shapes.size());
    std::uint32_t counts[Layers::Count + 1]{};
    _layerOf.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const int layer = shapes[i].layer;
        const bool takesPart = matrix ? matrix->Row(layer) != 0 : layer >= 0 && layer < Layers::Count;
        const int at = takesPart ? layer : Layers::Count;
        _layerOf[i] = static_cast<std::uint8_t>(at);
        ++counts[at];
    }
    _layerStart.resize(Layers::Count + 1);
    _layerStart[0] = 0;
    for (int l = 0; l < Layers::Count; ++l)
        _layerStart[l + 1] = _layerStart[l] + counts[l];
    _byLayer.resize(_layerStart[Layers::Count]);
    std::uint32_t fill[Layers::Count + 1];
    std::copy(_layerStart.begin(), _layerStart.end(), fill);
    const std::uint8_t* const layerOf = _layerOf.data();
    std::uint32_t* const byLayer = _byLayer.data();
    for (std::uint32_t i = 0; i < n; ++i)
        if (layerOf[i] != Layers::Count)
            byLayer[fill[layerOf[i]]++] = i;
}

void PairFinder::BuildPlanes(std::span<const Shape> shapes, std::uint32_t planes) {
    _cellStart.clear();
    _entries.clear();
    _large.clear();
    ForEachBit(planes, [&](int layer) { BuildPlane(shapes, layer); });
}

void PairFinder::BuildPlane(std::span<const Shape> shapes, int layer) {
    // The cell size the previous build of this layer proposed, unless the field has changed so much that
    // the grid would have far more cells than shapes.
    Plane& p = _planes[layer];
    const std::uint32_t n = Count(layer);
    double cell = p.nextCell;
    if (!(cell > 0))
        cell = CellSize(shapes, layer);
    Frame(shapes, layer, cell);
    if (static_cast<double>(p.columns) * p.rows > 4.0 * n + 64) {
        _large.resize(p.firstLarge);
        cell = CellSize(shapes, layer);
        Frame(shapes, layer, cell);
    }
    if (p.gridded > 0)
        FillGrid(shapes, layer, kLargeCells * cell);
}

double PairFinder::CellSize(std::span<const Shape> shapes, int layer) const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double lowX = inf, lowY = inf, highX = -inf, highY = -inf, extent = 0;
    ForLayer(layer, [&](std::uint32_t i) {
        const Shape& s = shapes[i];
        lowX = std::min(lowX, static_cast<double>(s.minX));
        lowY = std::min(lowY, static_cast<double>(s.minY));
        highX = std::max(highX, static_cast<double>(s.minX));
        highY = std::max(highY, static_cast<double>(s.minY));
        extent += std::max(static_cast<double>(s.maxX) - s.minX, static_cast<double>(s.maxY) - s.minY);
    });
    return CellFor(highX - lowX, highY - lowY, extent, Count(layer));
}

double PairFinder::CellFor(double width, double height, double extent, std::uint32_t n) {
    // About the mean spacing of the shapes' lower corners, at least a part of their mean size, then doubled
    // until the grid has about as many cells as shapes.
    if (n == 0)
        return 0;
    double cell = std::max(std::sqrt(width * height / n), kCellOverExtent * extent / n);
    if (!(cell > 0) || !std::isfinite(cell))
        cell = std::max(width, height) > 0 ? std::max(width, height) / n : 1;
    if (!(cell > 0) || !std::isfinite(cell))
        cell = 1;
    const double cellLimit = 2.0 * n + 16;
    while ((std::min(width / cell, kMaxAxisCells) + 1) * (std::min(height / cell, kMaxAxisCells) + 1) >
           cellLimit)
        cell *= 2;
    return cell;
}

void PairFinder::Frame(std::span<const Shape> shapes, int layer, double cell) {
    // Large shapes aside; the grid's origin, reach and size from the others.
    constexpr double inf = std::numeric_limits<double>::infinity();
    Plane& p = _planes[layer];
    const double largeSize = kLargeCells * cell;
    p.firstLarge = static_cast<std::uint32_t>(_large.size());
    double originX = inf, originY = inf, lastX = -inf, lastY = -inf, reachX = 0, reachY = 0, extent = 0;
    ForLayer(layer, [&](std::uint32_t i) {
        const Shape& s = shapes[i];
        const double w = static_cast<double>(s.maxX) - s.minX, h = static_cast<double>(s.maxY) - s.minY;
        extent += std::max(w, h);
        if (w > largeSize || h > largeSize) {
            _large.push_back(i);
            return;
        }
        originX = std::min(originX, static_cast<double>(s.minX));
        originY = std::min(originY, static_cast<double>(s.minY));
        lastX = std::max(lastX, static_cast<double>(s.minX));
        lastY = std::max(lastY, static_cast<double>(s.minY));
        reachX = std::max(reachX, w);
        reachY = std::max(reachY, h);
    });
    p.largeCount = static_cast<std::uint32_t>(_large.size()) - p.firstLarge;
    p.gridded = Count(layer) - p.largeCount;
    // The next build's cell, from the gridded shapes' spread and all shapes' size.
    p.nextCell = p.gridded > 0 ? CellFor(lastX - originX, lastY - originY, extent, Count(layer)) : 0;
    p.firstCell = _cellStart.size();
    p.inverseCellSize = 1 / cell;
    if (p.gridded == 0) {
        p.columns = p.rows = 0;
        return;
    }
    p.originX = originX;
    p.originY = originY;
    // A touching pair's starts are at most the widest shape apart; a hair more covers its rounding.
    p.reachX = reachX * (1 + 1e-9);
    p.reachY = reachY * (1 + 1e-9);
    const auto maxIndex = static_cast<std::uint32_t>(kMaxAxisCells - 1);
    p.columns = CellIndex(lastX, originX, p.inverseCellSize, maxIndex) + 1;
    p.rows = CellIndex(lastY, originY, p.inverseCellSize, maxIndex) + 1;
}

void PairFinder::FillGrid(std::span<const Shape> shapes, int layer, double largeSize) {
    // A counting sort of the gridded shapes by cell, rows of cells one after another.
    constexpr std::uint32_t aside = std::numeric_limits<std::uint32_t>::max();
    const Plane& p = _planes[layer];
    const std::size_t cells = std::size_t{p.columns} * p.rows;
    _cellStart.resize(p.firstCell + cells + 1);
    std::uint32_t* const starts = _cellStart.data() + p.firstCell;
    std::fill(starts, starts + cells + 1, 0u);
    _cellOf.resize(Count(layer));
    std::uint32_t k = 0;
    ForLayer(layer, [&](std::uint32_t i) {
        const Shape& s = shapes[i];
        const double w = static_cast<double>(s.maxX) - s.minX, h = static_cast<double>(s.maxY) - s.minY;
        std::uint32_t c = aside;
        if (!(w > largeSize || h > largeSize)) {
            c = CellIndex(s.minY, p.originY, p.inverseCellSize, p.rows - 1) * p.columns +
                CellIndex(s.minX, p.originX, p.inverseCellSize, p.columns - 1);
            ++starts[c + 1];
        }
        _cellOf[k++] = c;
    });
    const auto base = static_cast<std::uint32_t>(_entries.size());
    starts[0] = base;
    for (std::size_t c = 0; c < cells; ++c)
        starts[c + 1] += starts[c];
    _entries.resize(base + p.gridded);
    bool allCircles = true;
    // Filled through each cell's start, which ends at the next cell's; shifted back after.
    k = 0;
    ForLayer(layer, [&](std::uint32_t i) {
        const std::uint32_t c = _cellOf[k++];
        if (c == aside)
            return;
        const Shape& s = shapes[i];
        const Form form = s.swept ? kSwept : s.kind == Shape::Kind::Circle ? kCircle : kBox;
        allCircles = allCircles && form == kCircle;
        _entries[starts[c]++] = {s.minX, s.minY, s.maxX, s.maxY, s.centre.x, s.centre.y, s.radius, i, form};
    });
    for (std::size_t c = cells; c > 0; --c)
        starts[c] = starts[c - 1];
    starts[0] = base;
    _planes[layer].allCircles = allCircles;
}

bool PairFinder::Meets(const Shape& a, const Entry& e) const {
    if (a.swept || e.form == kSwept)
        return Overlaps(a, _indexed[e.shape]);
    if (a.kind == Shape::Kind::Circle) {
        if (e.form == kCircle) {
            const float dx = a.centre.x - e.x, dy = a.centre.y - e.y;
            const float reach = a.radius + e.radius;
            return dx * dx + dy * dy < reach * reach;
        }
        return CircleMeetsBox(a.centre.x, a.centre.y, a.radius, e.minX, e.minY, e.maxX, e.maxY);
    }
    if (e.form == kCircle)
        return CircleMeetsBox(e.x, e.y, e.radius, a.minX, a.minY, a.maxX, a.maxY);
    return a.minX < e.maxX && e.minX < a.maxX && a.minY < e.maxY && e.minY < a.maxY;
}

template <bool Same, bool Circle>
std::uint32_t PairFinder::CirclesMeeting(const Plane& p, const Shape& s, std::uint32_t i, std::uint32_t x0,
                                         std::uint32_t x1, std::uint32_t y0, std::uint32_t y1,
                                         IndexPair* out) const {
    // The same arithmetic as Overlaps; an overlap implies touching bounds, so those are not compared.
    const std::uint32_t* const starts = _cellStart.data() + p.firstCell;
    std::uint32_t n = 0;
    for (std::uint32_t y = y0; y <= y1; ++y) {
        const Entry* e = _entries.data() + starts[std::size_t{y} * p.columns + x0];
        const Entry* const end = _entries.data() + starts[std::size_t{y} * p.columns + x1 + 1];
        for (; e != end; ++e) {
            bool meets;
            if constexpr (Circle) {
                const float dx = s.centre.x - e->x, dy = s.centre.y - e->y, reach = s.radius + e->radius;
                meets = dx * dx + dy * dy < reach * reach;
            } else {
                const float dx = e->x - std::min(std::max(e->x, s.minX), s.maxX); // std::clamp's result
                const float dy = e->y - std::min(std::max(e->y, s.minY), s.maxY);
                meets = dx * dx + dy * dy < e->radius * e->radius;
            }
            const std::uint32_t j = e->shape;
            if constexpr (Same) {
                out[n] = {i, j};
                n += meets && j > i ? 1u : 0u;
            } else {
                out[n] = {std::min(i, j), std::max(i, j)};
                n += meets ? 1u : 0u;
            }
        }
    }
    return n;
}

template <bool Exact, class Hit> void PairFinder::Look(int layer, const Shape& s, Hit&& hit) const {
    const Plane& p = _planes[layer];
    if (p.gridded > 0) {
        const std::uint32_t x0 = CellIndex(s.minX - p.reachX, p.originX, p.inverseCellSize, p.columns - 1);
        const std::uint32_t x1 = CellIndex(s.maxX, p.originX, p.inverseCellSize, p.columns - 1);
        const std::uint32_t y0 = CellIndex(s.minY - p.reachY, p.originY, p.inverseCellSize, p.rows - 1);
        const std::uint32_t y1 = CellIndex(s.maxY, p.originY, p.inverseCellSize, p.rows - 1);
        if ((std::size_t{x1} - x0 + 1) * (std::size_t{y1} - y0 + 1) > p.gridded) {
            // A look over most of the plane: every shape of the layer, in index order.
            ForLayer(layer, [&](std::uint32_t j) {
                if (BoundsTouch(s, _indexed[j]) && (!Exact || Meet(s, _indexed[j])))
                    hit(j);
            });
            return;
        }
        const std::uint32_t* const starts = _cellStart.data() + p.firstCell;
        for (std::uint32_t y = y0; y <= y1; ++y) {
            const Entry* e = _entries.data() + starts[std::size_t{y} * p.columns + x0];
            const Entry* const end = _entries.data() + starts[std::size_t{y} * p.columns + x1 + 1];
            for (; e != end; ++e)
                if (e->minX <= s.maxX && s.minX <= e->maxX && e->minY <= s.maxY && s.minY <= e->maxY &&
                    (!Exact || Meets(s, *e)))
                    hit(e->shape);
        }
    }
    for (std::uint32_t k = p.firstLarge; k < p.firstLarge + p.largeCount; ++k)
        if (BoundsTouch(s, _indexed[_large[k]]) && (!Exact || Meet(s, _indexed[_large[k]])))
            hit(_large[k]);
}

template <bool Same>
std::uint32_t PairFinder::PairsOf(int layer, const Shape& s, std::uint32_t i, IndexPair* out) const {
    const Plane& p = _planes[layer];
    if (p.allCircles && !s.swept && p.gridded > 0) {
        const std::uint32_t x0 = CellIndex(s.minX - p.reachX, p.originX, p.inverseCellSize, p.columns - 1);
        const std::uint32_t x1 = CellIndex(s.maxX, p.originX, p.inverseCellSize, p.columns - 1);
        const std::uint32_t y0 = CellIndex(s.minY - p.reachY, p.originY, p.inverseCellSize, p.rows - 1);
        const std::uint32_t y1 = CellIndex(s.maxY, p.originY, p.inverseCellSize, p.rows - 1);
        if ((std::size_t{x1} - x0 + 1) * (std::size_t{y1} - y0 + 1) <= p.gridded) {
            std::uint32_t n = s.kind == Shape::Kind::Circle
                                  ? CirclesMeeting<Same, true>(p, s, i, x0, x1, y0, y1, out)
                                  : CirclesMeeting<Same, false>(p, s, i, x0, x1, y0, y1, out);
            for (std::uint32_t k = p.firstLarge; k < p.firstLarge + p.largeCount; ++k) {
                const std::uint32_t j = _large[k];
                if ((!Same || j > i) && BoundsTouch(s, _indexed[j]) && Meet(s, _indexed[j]))
                    out[n++] = {std::min(i, j), std::max(i, j)};
            }
            return n;
        }
    }
    std::uint32_t n = 0;
    Look<true>(layer, s, [&](std::uint32_t j) {
        if (!Same || j > i)
            out[n++] = {std::min(i, j), std::max(i, j)};
    });
    return n;
}

void PairFinder::Sort(std::size_t shapeCount, std::vector<IndexPair>& pairs) {
    // Two counting sorts of the found pairs, by the second index and then, keeping that order, by the first
    // (both counted in one read): linear in pairs and shapes, whatever order the looks found them in. A
    // look's pairs share their looking shape, so firsts come in runs: counted in a register. The runs of
    // looks from above their plane share their second: counted and placed as blocks. The shapes with their
    // own runs have no other pairs: their runs, sorted already, are placed as blocks last.
    const IndexPair* const found = _raw.data();
    const std::size_t count = _rawCount, sorted = count + _belowPairs, total = sorted + _ownPairs;
    if (total < 64) {
        pairs.assign(found, found + count);
        pairs.insert(pairs.end(), _belowFound.data(), _belowFound.data() + _belowPairs);
        pairs.insert(pairs.end(), _ownFound.data(), _ownFound.data() + _ownPairs);
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    // The caller's list was cleared: grown by doubling, not to each new largest count.
    if (pairs.capacity() < total)
        pairs.reserve(std::max(total, 2 * pairs.capacity()));
    pairs.resize(total);
    if (_sortScratch.capacity() < sorted)
        _sortScratch.reserve(2 * sorted);
    _sortScratch.resize(sorted);
    _sortStarts.assign(2 * (shapeCount + 1), 0);
    std::uint32_t* const bySecond = _sortStarts.data();
    std::uint32_t* const byFirst = _sortStarts.data() + shapeCount + 1;
    CountPairs(bySecond, byFirst);
    for (std::size_t k = 0; k < shapeCount; ++k) {
        bySecond[k + 1] += bySecond[k];
        byFirst[k + 1] += byFirst[k];
    }
    IndexPair* const bySecondOrder = _sortScratch.data();
    const IndexPair* const below = _belowFound.data();
    for (std::size_t k = 0; k < count; ++k)
        bySecondOrder[bySecond[found[k].second]++] = found[k];
    for (const Run& run : _below) {
        std::copy(below + run.start, below + run.start + run.count, bySecondOrder + bySecond[run.shape]);
        bySecond[run.shape] += run.count;
    }
    IndexPair* const out = pairs.data();
    for (std::size_t k = 0; k < sorted; ++k)
        out[byFirst[bySecondOrder[k].first]++] = bySecondOrder[k];
    const IndexPair* const own = _ownFound.data();
    for (const Run& run : _own)
        std::copy(own + run.start, own + run.start + run.count, out + byFirst[run.shape]);
}

void PairFinder::CountPairs(std::uint32_t* bySecond, std::uint32_t* byFirst) const {
    // Each count one place on, for the starts' sums.
    const IndexPair* const found = _raw.data();
    const std::size_t count = _rawCount;
    if (count > 0) {
        std::uint32_t runFirst = found[0].first, run = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const IndexPair p = found[k];
            ++bySecond[p.second + 1];
            if (p.first != runFirst) {
                byFirst[runFirst + 1] += run;
                runFirst = p.first;
                run = 0;
            }
            ++run;
        }
        byFirst[runFirst + 1] += run;
    }
    const IndexPair* const below = _belowFound.data();
    for (const Run& run : _below)
        bySecond[run.shape + 1] += run.count;
    for (std::size_t k = 0; k < _belowPairs; ++k)
        ++byFirst[below[k].first + 1];
    for (const Run& run : _own)
        byFirst[run.shape + 1] += run.count;
}

PairFinder::IndexPair* PairFinder::RoomOwn(std::size_t more) {
    if (_ownFound.size() < _ownPairs + more)
        _ownFound.resize(std::max(2 * _ownFound.size(), _ownPairs + more));
    return _ownFound.data() + _ownPairs;
}

PairFinder::IndexPair* PairFinder::RoomBelow(std::size_t more) {
    if (_belowFound.size() < _belowPairs + more)
        _belowFound.resize(std::max(2 * _belowFound.size(), _belowPairs + more));
    return _belowFound.data() + _belowPairs;
}

PairFinder::IndexPair* PairFinder::Room(std::size_t more) {
    if (_raw.size() < _rawCount + more)
        _raw.resize(std::max(2 * _raw.size(), _rawCount + more));
    return _raw.data() + _rawCount;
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
    // Room for twice the last pass's pairs and a look: a steady field never grows the buffers.
    const std::size_t spare = std::size_t{2} * (_rawCount + _belowPairs + _ownPairs) + shapes.size();
    for (std::vector<IndexPair>* buffer : {&_raw, &_belowFound, &_ownFound})
        if (buffer->size() < spare)
            buffer->resize(spare);
    _rawCount = _belowPairs = _ownPairs = 0;
    _below.clear();
    _own.clear();
    _bits.resize(shapes.size() / 64 + 1); // all zero between sorts
    Place(shapes, &matrix);
    const std::uint32_t planes = Plan(matrix);
    _indexed = shapes;
    BuildPlanes(shapes, planes);
    for (int a = 0; a < Layers::Count; ++a)
        if (_queries[a] != 0)
            ForLayer(a, [&](std::uint32_t i) { LookFrom(a, i, shapes[i]); });
    _indexed = {};
    Sort(shapes.size(), pairs);
}

std::uint32_t PairFinder::Plan(const LayerMatrix& matrix) {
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
    std::size_t looks = 0;
    for (int a = 0; a < Layers::Count; ++a) {
        planes |= _queries[a];
        looks += std::size_t{Count(a)} * static_cast<std::size_t>(std::popcount(_queries[a]));
    }
    for (std::vector<Run>* runs : {&_below, &_own}) // a run per look at most
        if (runs->capacity() < looks)
            runs->reserve(std::max(looks, 2 * runs->capacity()));
    // Per looking layer: the lowest shape of the planes it looks into (other than its own) and the highest
    // shape looking into it from another layer. A shape between the two has only pairs of its own looks.
    for (int a = 0; a < Layers::Count; ++a) {
        _ownBelow[a] = std::numeric_limits<std::uint32_t>::max();
        _ownAbove[a] = -1;
    }
    for (int a = 0; a < Layers::Count; ++a)
        ForEachBit(_queries[a] & ~(1u << a), [&](int plane) {
            _ownBelow[a] = std::min(_ownBelow[a], _byLayer[_layerStart[plane]]);
            _ownAbove[plane] = std::max(_ownAbove[plane], std::int64_t{_byLayer[_layerStart[a + 1] - 1]});
        });
    return planes;
}

void PairFinder::LookFrom(int layer, std::uint32_t i, const Shape& s) {
    if (i < _ownBelow[layer] && static_cast<std::int64_t>(i) > _ownAbove[layer]) {
        // All of i's pairs come from its own looks and have i first: kept as its own run, sorted.
        const std::size_t start = _ownPairs;
        ForEachBit(_queries[layer], [&](int plane) {
            _ownPairs += plane == layer ? PairsOf<true>(plane, s, i, RoomOwn(Count(plane)))
                                        : PairsOf<false>(plane, s, i, RoomOwn(Count(plane)));
        });
        const auto n = static_cast<std::uint32_t>(_ownPairs - start);
        if (n > 0) {
            SortSeconds(_ownFound.data() + start, n, _bits);
            _own.push_back({static_cast<std::uint32_t>(start), n, i});
        }
        return;
    }
    ForEachBit(_queries[layer], [&](int plane) {
        // A look finds each shape of the layer at most once: room for the whole layer.
        if (plane == layer) { // within a layer, from the lower index
            _rawCount += PairsOf<true>(plane, s, i, Room(Count(plane)));
            return;
        }
        // From above the whole plane, the look's pairs all have i second: kept as a run.
        if (_byLayer[_layerStart[plane + 1] - 1] < i) {
            const std::uint32_t found = PairsOf<false>(plane, s, i, RoomBelow(Count(plane)));
            if (found > 0)
                _below.push_back({static_cast<std::uint32_t>(_belowPairs), found, i});
            _belowPairs += found;
            return;
        }
        _rawCount += PairsOf<false>(plane, s, i, Room(Count(plane)));
    });
}

void PairFinder::Index(std::span<const Shape> shapes) {
    if (shapes.size() >= kMaxShapes)
        throw std::length_error("PairFinder::Index: too many shapes");
    _indexed = shapes;
    Place(shapes, nullptr);
    std::uint32_t planes = 0;
    for (int l = 0; l < Layers::Count; ++l)
        if (Count(l) > 0)
            planes |= 1u << l;
    BuildPlanes(shapes, planes);
}

void PairFinder::Candidates(const Shape& area, std::uint32_t layerMask, std::vector<std::uint32_t>& out) {
    out.clear();
    if (_indexed.empty())
        return;
    ForEachBit(layerMask, [&](int layer) {
        if (Count(layer) > 0)
            Look<false>(layer, area, [&](std::uint32_t j) { out.push_back(j); });
    });
    std::sort(out.begin(), out.end());
}

} // namespace engine
