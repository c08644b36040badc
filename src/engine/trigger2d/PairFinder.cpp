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

// Sorts the found pairs by (first, second) into `pairs`: two counting sorts, by the second index and then,
// keeping that order, by the first (both counted in one read). Linear in pairs and shapes, whatever order
// the looks found them in. A look's pairs share their querying shape, so firsts come in runs: counted in a
// register. The pairs (j, i) of a look from above all of its plane (`below`: runs in `belowFound`) share
// their second: counted and placed as blocks.
void SortPairs(const PairFinder::IndexPair* found, std::size_t count, const PairFinder::Run* below,
               std::size_t belowCount, const PairFinder::IndexPair* belowFound, std::size_t belowPairs,
               std::vector<PairFinder::IndexPair>& pairs, std::vector<PairFinder::IndexPair>& scratch,
               std::vector<std::uint32_t>& starts, std::size_t shapeCount) {
    const std::size_t total = count + belowPairs;
    if (total < 64) {
        pairs.assign(found, found + count);
        for (std::size_t r = 0; r < belowCount; ++r)
            for (std::uint32_t t = 0; t < below[r].count; ++t)
                pairs.push_back(belowFound[below[r].start + t]);
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    // The caller's list was cleared: grown by doubling, not to each new largest count.
    if (pairs.capacity() < total)
        pairs.reserve(std::max(total, 2 * pairs.capacity()));
    pairs.resize(total);
    if (scratch.capacity() < total)
        scratch.reserve(2 * total);
    scratch.resize(total);
    starts.assign(2 * (shapeCount + 1), 0);
    std::uint32_t* const bySecond = starts.data();
    std::uint32_t* const byFirst = starts.data() + shapeCount + 1;
    if (count > 0) {
        std::uint32_t runFirst = found[0].first, run = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const PairFinder::IndexPair p = found[k];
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
    for (std::size_t r = 0; r < belowCount; ++r)
        bySecond[below[r].second + 1] += below[r].count;
    for (std::size_t k = 0; k < belowPairs; ++k)
        ++byFirst[belowFound[k].first + 1];
    for (std::size_t k = 0; k < shapeCount; ++k) {
        bySecond[k + 1] += bySecond[k];
        byFirst[k + 1] += byFirst[k];
    }
    PairFinder::IndexPair* const sorted = scratch.data();
    for (std::size_t k = 0; k < count; ++k)
        sorted[bySecond[found[k].second]++] = found[k];
    for (std::size_t r = 0; r < belowCount; ++r) {
        const PairFinder::Run& run = below[r];
        std::copy(belowFound + run.start, belowFound + run.start + run.count, sorted + bySecond[run.second]);
        bySecond[run.second] += run.count;
    }
    for (std::size_t k = 0; k < total; ++k)
        pairs[byFirst[sorted[k].first]++] = sorted[k];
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
    const std::size_t spare = std::size_t{2} * (_rawCount + _belowPairs) + shapes.size();
    if (_raw.size() < spare)
        _raw.resize(spare);
    if (_belowFound.size() < spare)
        _belowFound.resize(spare);
    _rawCount = 0;
    _below.clear();
    _belowPairs = 0;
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
    std::size_t looks = 0;
    for (int a = 0; a < Layers::Count; ++a) {
        planes |= _queries[a];
        looks += std::size_t{Count(a)} * static_cast<std::size_t>(std::popcount(_queries[a]));
    }
    if (_below.capacity() < looks) // a run per look at most
        _below.reserve(std::max(looks, 2 * _below.capacity()));
    _indexed = shapes;
    BuildPlanes(shapes, planes);
    for (int a = 0; a < Layers::Count; ++a) {
        if (_queries[a] == 0)
            continue;
        ForLayer(a, [&](std::uint32_t i) {
            const Shape& si = shapes[i];
            ForEachBit(_queries[a], [&](int plane) {
                // A look finds each shape of the layer at most once: room for the whole layer.
                if (plane == a) { // within a layer, from the lower index
                    _rawCount += PairsOf<true>(plane, si, i, Room(Count(plane)));
                    return;
                }
                // From above the whole plane, the look's pairs all have i second: kept as a run.
                if (_byLayer[_layerStart[plane + 1] - 1] < i) {
                    const std::uint32_t found = PairsOf<false>(plane, si, i, RoomBelow(Count(plane)));
                    if (found > 0)
                        _below.push_back({static_cast<std::uint32_t>(_belowPairs), found, i});
                    _belowPairs += found;
                    return;
                }
                _rawCount += PairsOf<false>(plane, si, i, Room(Count(plane)));
            });
        });
    }
    _indexed = {};
    SortPairs(_raw.data(), _rawCount, _below.data(), _below.size(), _belowFound.data(), _belowPairs, pairs,
              _sortScratch, _sortStarts, shapes.size());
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
