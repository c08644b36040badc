#include "engine/trigger2d/PairFinder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr std::uint32_t kMaxShapes = 1u << 20;
// A shape kept out of its layer's grid, in place of its cell.
constexpr std::uint32_t kAside = std::numeric_limits<std::uint32_t>::max();
constexpr double kMaxAxisCells = 1u << 22;
// A shape wider or taller than this many cells of its layer is kept out of the grid (it would widen every
// look into the layer).
constexpr double kLargeCells = 8;
// Cells about the mean spacing of a layer's shapes, at least this part of their mean size (measured in
// bench/).
constexpr double kCellOverExtent = 0.5;
// What a side of a pair of layers costs, in entries tested: a look, and a shape built into a plane (about
// their cycles over an entry's, measured in bench/).
constexpr std::uint64_t kLookCost = 24;
constexpr std::uint64_t kBuildCost = 6;
// And a pair that goes through the whole sort (a look's pairs on either side of it), over one placed with
// the other pairs of its look (a look from above its plane, or a shape with its own run).
constexpr std::uint32_t kSortedPairCost = 2;
// A pair of layers tries the side it did not take at its second search and then every this many.
constexpr std::uint32_t kRetrySide = 128;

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

// Four floats a step: SSE2 where the target has it, else plain loops. The arithmetic is Overlaps' own, in
// the same order, so the results are bit for bit the same.
#if defined(__SSE2__)
struct F4 {
    __m128 v;
};
F4 Load(const float* p) {
    return {_mm_loadu_ps(p)};
}
F4 Splat(float f) {
    return {_mm_set1_ps(f)};
}
F4 operator+(F4 a, F4 b) {
    return {_mm_add_ps(a.v, b.v)};
}
F4 operator-(F4 a, F4 b) {
    return {_mm_sub_ps(a.v, b.v)};
}
F4 operator*(F4 a, F4 b) {
    return {_mm_mul_ps(a.v, b.v)};
}
// Clamped to [low, high] as std::clamp does for low <= high.
F4 Clamp(F4 a, F4 low, F4 high) {
    return {_mm_min_ps(_mm_max_ps(a.v, low.v), high.v)};
}
// A bit per lane where a < b.
unsigned Less(F4 a, F4 b) {
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(a.v, b.v)));
}
#else
struct F4 {
    float v[4];
};
template <class Op> F4 Each(F4 a, F4 b, Op op) {
    F4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = op(a.v[l], b.v[l]);
    return r;
}
F4 Load(const float* p) {
    return {{p[0], p[1], p[2], p[3]}};
}
F4 Splat(float f) {
    return {{f, f, f, f}};
}
F4 operator+(F4 a, F4 b) {
    return Each(a, b, [](float x, float y) { return x + y; });
}
F4 operator-(F4 a, F4 b) {
    return Each(a, b, [](float x, float y) { return x - y; });
}
F4 operator*(F4 a, F4 b) {
    return Each(a, b, [](float x, float y) { return x * y; });
}
F4 Clamp(F4 a, F4 low, F4 high) {
    F4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = std::min(std::max(a.v[l], low.v[l]), high.v[l]);
    return r;
}
unsigned Less(F4 a, F4 b) {
    unsigned bits = 0;
    for (int l = 0; l < 4; ++l)
        bits |= (a.v[l] < b.v[l] ? 1u : 0u) << l;
    return bits;
}
#endif

// The exact tests of a circle or box at rest against four entries of a plane of circles (a, b, c: centre
// and radius) or of boxes (a, b, c, d: bounds); a bit per overlapping entry.
struct CircleOnCircles {
    const float *a, *b, *c;
    F4 x, y, r;
    unsigned operator()(std::uint32_t k) const {
        const F4 dx = x - Load(a + k), dy = y - Load(b + k), reach = r + Load(c + k);
        return Less(dx * dx + dy * dy, reach * reach);
    }
};
struct BoxOnCircles {
    const float *a, *b, *c;
    F4 minX, minY, maxX, maxY;
    unsigned operator()(std::uint32_t k) const {
        const F4 x = Load(a + k), y = Load(b + k), r = Load(c + k);
        const F4 dx = x - Clamp(x, minX, maxX), dy = y - Clamp(y, minY, maxY);
        return Less(dx * dx + dy * dy, r * r);
    }
};
struct CircleOnBoxes {
    const float *a, *b, *c, *d;
    F4 x, y, r;
    unsigned operator()(std::uint32_t k) const {
        const F4 dx = x - Clamp(x, Load(a + k), Load(c + k)), dy = y - Clamp(y, Load(b + k), Load(d + k));
        return Less(dx * dx + dy * dy, r * r);
    }
};
struct BoxOnBoxes {
    const float *a, *b, *c, *d;
    F4 minX, minY, maxX, maxY;
    unsigned operator()(std::uint32_t k) const {
        return Less(minX, Load(c + k)) & Less(Load(a + k), maxX) & Less(minY, Load(d + k)) &
               Less(Load(b + k), maxY);
    }
};

// Which of a pair's indices the looking shape is: known to be the lower or the higher, or either.
enum class Side { Lower, Higher, Either };

// Appends the pairs of shape i with the lanes of `mask` among four shapes to out[n...], each as (lower,
// higher), n moving on by their number. Every lane is written (a lane left out where the next kept one or
// the next step writes), so there is no branch and no chain from lane to lane; one place past the kept ones
// is written.
template <Side S>
inline void PairsTo(PairFinder::IndexPair* out, std::uint32_t& n, const std::uint32_t* lanes, std::uint32_t i,
                    unsigned mask) {
    // Where lanes 1, 2 and 3 go when only the kept lanes are (lane 0 always at 0): counted, not looked up
    // in a table (the stores wait on these places).
    PairFinder::IndexPair* const at = out + n;
    const std::uint32_t p1 = mask & 1u, p2 = p1 + ((mask >> 1) & 1u), p3 = p2 + ((mask >> 2) & 1u);
    const std::uint32_t pos[4] = {0, p1, p2, p3};
#if defined(__SSE2__)
    const __m128i j = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
    const __m128i own = _mm_set1_epi32(static_cast<int>(i));
    __m128i low = S == Side::Lower ? own : j, high = S == Side::Lower ? j : own;
    if constexpr (S == Side::Either) {
        const __m128i up = _mm_cmpgt_epi32(j, own);
        low = _mm_or_si128(_mm_and_si128(up, own), _mm_andnot_si128(up, j));
        high = _mm_or_si128(_mm_and_si128(up, j), _mm_andnot_si128(up, own));
    }
    const __m128i first = _mm_unpacklo_epi32(low, high), second = _mm_unpackhi_epi32(low, high);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + pos[0]), first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + pos[1]), _mm_srli_si128(first, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + pos[2]), second);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + pos[3]), _mm_srli_si128(second, 8));
#else
    for (int l = 0; l < 4; ++l)
        at[pos[l]] = lanes[l] > i ? PairFinder::IndexPair{i, lanes[l]} : PairFinder::IndexPair{lanes[l], i};
#endif
    n += p3 + (mask >> 3);
}

// A bit per lane of four indices above i (indices below 2^31).
inline unsigned Higher(const std::uint32_t* lanes, std::uint32_t i) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
    return static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, _mm_set1_epi32(static_cast<int>(i))))));
#else
    unsigned bits = 0;
    for (int l = 0; l < 4; ++l)
        bits |= (lanes[l] > i ? 1u : 0u) << l;
    return bits;
#endif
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
    if (words > 4 * std::size_t{n} + 16 || 2 * words > bits.size()) {
        std::sort(run, run + n);
        return;
    }
    // Two bitmaps word by word side by side, the pairs into each in turn: partners close by fall in one
    // word, and each bit set there would wait on the last one.
    std::uint64_t* const b = bits.data();
    auto set = [&](std::uint32_t k, std::size_t map) {
        b[2 * std::size_t{(run[k].second - low) >> 6} + map] |= std::uint64_t{1}
                                                                << ((run[k].second - low) & 63);
    };
    std::uint32_t k = 0;
    for (; k + 1 < n; k += 2) {
        set(k, 0);
        set(k + 1, 1);
    }
    if (k < n)
        set(k, 0);
    const std::uint32_t first = run[0].first;
    std::uint32_t out = 0;
    for (std::size_t w = 0; w < words; ++w) {
        for (std::uint64_t word = b[2 * w] | b[2 * w + 1]; word != 0; word &= word - 1)
            run[out++] = {first, low + static_cast<std::uint32_t>(64 * w + std::countr_zero(word))};
        b[2 * w] = b[2 * w + 1] = 0;
    }
}

// The scratch list holding n values (its old ones, when it held them), grown by doubling.
template <class T> T* SizedFor(std::vector<T>& list, std::size_t n) {
    if (list.capacity() < n)
        list.reserve(2 * n);
    list.resize(n);
    return list.data();
}

// Moves each pair to its key's place in `to`, in order, each place moving on by one. Every place is found
// first (into `places`), the pairs moved after: a pair stored where the count just read says makes the next
// count's read wait on that store (about twice the time a pair).
template <bool ByFirst>
void Scatter(const PairFinder::IndexPair* from, std::size_t n, std::uint32_t* starts, std::uint32_t* places,
             PairFinder::IndexPair* to) {
    for (std::size_t k = 0; k < n; ++k)
        places[k] = starts[ByFirst ? from[k].first : from[k].second]++;
    for (std::size_t k = 0; k < n; ++k)
        to[places[k]] = from[k];
}

// A bit per byte of the 64 at `bytes` that equals `value`.
inline std::uint64_t LayerBits(const std::uint8_t* bytes, std::uint8_t value) {
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi8(static_cast<char>(value));
    std::uint64_t bits = 0;
    for (std::size_t q = 0; q < 4; ++q) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * q));
        bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, v)))}
                << (16 * q);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (int k = 0; k < 64; ++k)
        bits |= std::uint64_t{bytes[k] == value ? 1u : 0u} << k;
    return bits;
#endif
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

std::uint32_t PairFinder::CellIndex(float v, float origin, float inverseCellSize, std::uint32_t last) {
    // Below 0 (NaN too) is 0, above the last cell the last. Monotonic in v (each step rounds monotonically),
    // which is all the looks rely on.
    const float t = std::max(0.0f, (v - origin) * inverseCellSize);
    return static_cast<std::uint32_t>(std::min(t, static_cast<float>(last)));
}

template <class Visit> void PairFinder::ForLayer(int layer, Visit&& visit) const {
    for (std::uint32_t k = _layerStart[layer]; k < _layerStart[layer + 1]; ++k)
        visit(_byLayer[k]);
}

void PairFinder::Place(std::span<const Shape> shapes, const LayerMatrix* matrix) {
    // Each shape's layer read once into a byte (Layers::Count: taking no part). Then, 64 shapes a block, a
    // bit mask of each layer's shapes, from which its list is read off in index order: no branch and no
    // count per shape (a layer's shapes come in runs of any length or interleaved with another layer's).
    const auto n = static_cast<std::uint32_t>(shapes.size());
    std::uint8_t take[Layers::Count];
    for (int l = 0; l < Layers::Count; ++l)
        take[l] = static_cast<std::uint8_t>(matrix && matrix->Row(l) == 0 ? Layers::Count : l);
    const std::uint32_t blocks = (n + 63) / 64;
    _layerOf.resize(std::size_t{blocks} * 64);
    std::uint8_t* const layerOf = _layerOf.data();
    std::uint32_t present = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto layer = static_cast<std::uint32_t>(shapes[i].layer);
        const std::uint32_t at = layer < Layers::Count ? take[layer] : Layers::Count;
        layerOf[i] = static_cast<std::uint8_t>(at);
        present |= at < Layers::Count ? 1u << at : 0u;
    }
    std::fill(layerOf + n, layerOf + std::size_t{blocks} * 64, static_cast<std::uint8_t>(Layers::Count));
    _layerMasks.resize(std::size_t{blocks} * static_cast<std::size_t>(std::popcount(present)));
    std::uint64_t* const masks = _layerMasks.data();
    std::uint32_t counts[Layers::Count]{};
    for (std::uint32_t b = 0; b < blocks; ++b) {
        std::size_t at = b;
        ForEachBit(present, [&](int l) {
            const std::uint64_t m = LayerBits(layerOf + std::size_t{b} * 64, static_cast<std::uint8_t>(l));
            masks[at] = m;
            at += blocks;
            counts[l] += static_cast<std::uint32_t>(std::popcount(m));
        });
    }
    _layerStart.resize(Layers::Count + 1);
    _layerStart[0] = 0;
    for (int l = 0; l < Layers::Count; ++l)
        _layerStart[l + 1] = _layerStart[l] + counts[l];
    _byLayer.resize(n + 1);
    std::uint32_t* out = _byLayer.data();
    for (std::size_t k = 0; k < _layerMasks.size(); ++k) {
        const auto first = static_cast<std::uint32_t>(64 * (k % blocks));
        for (std::uint64_t m = masks[k]; m != 0; m &= m - 1)
            *out++ = first + static_cast<std::uint32_t>(std::countr_zero(m));
    }
}

void PairFinder::BuildPlanes(std::span<const Shape> shapes, std::uint32_t planes) {
    _cellStart.clear();
    _entryCount = 0;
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
        FillGrid(shapes, layer);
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

PairFinder::Spread PairFinder::Stage(std::span<const Shape> shapes, int layer, float largeSize) {
    // The gridded shapes' spread, large shapes aside. Only reads the shapes: the grid's build reads them
    // again (writing them out here cost more than reading them twice). Kept in locals, so they stay in
    // registers (the returned spread would be written back every shape).
    const std::uint32_t n = Count(layer);
    Spread spread;
    float originX = spread.originX, originY = spread.originY, lastX = spread.lastX, lastY = spread.lastY;
    float reachX = 0, reachY = 0;
    double extent = 0;
    std::uint32_t circles = 0, boxes = 0;
    const std::uint32_t* const byLayer = _byLayer.data() + _layerStart[layer];
    const Shape* const shape = shapes.data();
    for (std::uint32_t k = 0; k < n; ++k) {
        const Shape& s = shape[byLayer[k]];
        const float w = s.maxX - s.minX, h = s.maxY - s.minY;
        extent += std::max(w, h);
        if (w > largeSize || h > largeSize) {
            _large.push_back(byLayer[k]);
            continue;
        }
        const bool circle = s.kind == Shape::Kind::Circle;
        circles += circle && !s.swept ? 1 : 0;
        boxes += circle ? 0 : 1;
        originX = std::min(originX, s.minX);
        originY = std::min(originY, s.minY);
        lastX = std::max(lastX, s.minX);
        lastY = std::max(lastY, s.minY);
        reachX = std::max(reachX, w);
        reachY = std::max(reachY, h);
    }
    spread.originX = originX;
    spread.originY = originY;
    spread.lastX = lastX;
    spread.lastY = lastY;
    spread.reachX = reachX;
    spread.reachY = reachY;
    spread.extent = extent;
    spread.circles = circles;
    spread.boxes = boxes;
    return spread;
}

void PairFinder::Frame(std::span<const Shape> shapes, int layer, double cell) {
    // The grid's origin, reach and size from the shapes in it.
    Plane& p = _planes[layer];
    p.firstLarge = static_cast<std::uint32_t>(_large.size());
    p.largeSize = static_cast<float>(kLargeCells * cell);
    const Spread s = Stage(shapes, layer, p.largeSize);
    const std::uint32_t n = Count(layer);
    p.largeCount = static_cast<std::uint32_t>(_large.size()) - p.firstLarge;
    p.gridded = n - p.largeCount;
    p.lowest = n > 0 ? _byLayer[_layerStart[layer]] : 0;
    p.highest = n > 0 ? _byLayer[_layerStart[layer] + n - 1] : 0;
    p.form = s.circles == p.gridded ? kCircles : s.boxes == p.gridded ? kBoxes : kMixed;
    // The next build's cell, from the gridded shapes' spread and all shapes' size.
    p.nextCell = p.gridded > 0 ? CellFor(static_cast<double>(s.lastX) - s.originX,
                                         static_cast<double>(s.lastY) - s.originY, s.extent, n)
                               : 0;
    p.firstCell = _cellStart.size();
    p.inverseCellSize = static_cast<float>(1 / cell);
    if (p.gridded == 0) {
        p.columns = p.rows = 0;
        return;
    }
    p.originX = s.originX;
    p.originY = s.originY;
    p.lastX = s.lastX;
    p.lastY = s.lastY;
    // A touching pair's starts are at most the widest shape apart; a little more covers the rounding of
    // the widths (half a unit in the last place at most).
    p.reachX = s.reachX * (1 + 1e-6f);
    p.reachY = s.reachY * (1 + 1e-6f);
    const auto maxIndex = static_cast<std::uint32_t>(kMaxAxisCells - 1);
    p.columns = CellIndex(s.lastX, s.originX, p.inverseCellSize, maxIndex) + 1;
    p.rows = CellIndex(s.lastY, s.originY, p.inverseCellSize, maxIndex) + 1;
    p.lastColumn = static_cast<float>(p.columns - 1);
    p.lastRow = static_cast<float>(p.rows - 1);
}

void PairFinder::FillGrid(std::span<const Shape> shapes, int layer) {
    const Plane& p = _planes[layer];
    if (p.largeCount > 0)
        FillGrid<true>(shapes, layer);
    else
        FillGrid<false>(shapes, layer);
}

template <bool Large> void PairFinder::FillGrid(std::span<const Shape> shapes, int layer) {
    // A counting sort of the layer's shapes by cell, rows of cells one after another. Each cell counted two
    // places on: after the sums a cell's start stands one place on, and placing its entries moves it on to
    // the next cell's start, so the starts end in place.
    const Plane& p = _planes[layer];
    const std::size_t cells = std::size_t{p.columns} * p.rows;
    _cellStart.resize(p.firstCell + cells + 2);
    std::uint32_t* const starts = _cellStart.data() + p.firstCell;
    std::fill(starts, starts + cells + 2, 0u);
    const std::uint32_t n = Count(layer), columns = p.columns, lastColumn = p.columns - 1,
                        lastRow = p.rows - 1;
    const float originX = p.originX, originY = p.originY, inverse = p.inverseCellSize,
                largeSize = p.largeSize;
    _cellOf.resize(n);
    std::uint32_t* const cellOf = _cellOf.data();
    const std::uint32_t* const byLayer = _byLayer.data() + _layerStart[layer];
    const Shape* const shape = shapes.data();
#if defined(__SSE2__)
    // CellIndex of both corners' values at once (the same arithmetic, lane by lane).
    const __m128 origin = _mm_setr_ps(originX, originY, 0, 0), scale = _mm_set1_ps(inverse);
    const __m128 last = _mm_setr_ps(static_cast<float>(lastColumn), static_cast<float>(lastRow), 0, 0);
#endif
    for (std::uint32_t k = 0; k < n; ++k) {
        const Shape& s = shape[byLayer[k]];
#if defined(__SSE2__)
        __m128 t = _mm_mul_ps(_mm_sub_ps(_mm_setr_ps(s.minX, s.minY, 0, 0), origin), scale);
        t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), last);
        const __m128i xy = _mm_cvttps_epi32(t);
        const std::uint32_t c =
            static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(xy, 4))) * columns +
            static_cast<std::uint32_t>(_mm_cvtsi128_si32(xy));
#else
        const std::uint32_t c = CellIndex(s.minY, originY, inverse, lastRow) * columns +
                                CellIndex(s.minX, originX, inverse, lastColumn);
#endif
        if constexpr (Large) {
            // The same test as Stage's.
            const bool large = s.maxX - s.minX > largeSize || s.maxY - s.minY > largeSize;
            cellOf[k] = large ? kAside : c;
            starts[c + 2] += large ? 0 : 1;
        } else {
            cellOf[k] = c;
            ++starts[c + 2];
        }
    }
    const auto base = static_cast<std::uint32_t>(_entryCount);
    std::uint32_t sum = base;
    starts[0] = base;
    for (std::size_t c = 1; c <= cells; ++c) {
        sum += starts[c];
        starts[c] = sum;
    }
    _entryCount = base + p.gridded;
    PlaceEntries<Large>(shapes, layer);
    _cellStart.resize(p.firstCell + cells + 1);
}

template <bool Large> void PairFinder::PlaceEntries(std::span<const Shape> shapes, int layer) {
    // Each gridded shape into its cell, moving the cell's start (one place on) on by one.
    // Never shrunk: the room past the end holds old values, which the steps of four read and leave out.
    if (_grid.shape.size() < _entryCount + 4) {
        const std::size_t size = std::max(_entryCount + 4, 2 * _grid.shape.size());
        for (std::vector<float>* column : {&_grid.a, &_grid.b, &_grid.c, &_grid.d})
            column->resize(size);
        _grid.shape.resize(size);
    }
    const Plane& p = _planes[layer];
    const std::uint32_t n = Count(layer);
    std::uint32_t* const starts = _cellStart.data() + p.firstCell;
    std::uint32_t* const cellOf = _cellOf.data();
    const std::uint32_t* const byLayer = _byLayer.data() + _layerStart[layer];
    const Shape* const shape = shapes.data();
    float *const a = _grid.a.data(), *const b = _grid.b.data(), *const c = _grid.c.data();
    float* const d = _grid.d.data();
    std::uint32_t* const entry = _grid.shape.data();
    // Each shape's place found first (written over its cell), the entries written after: an entry written
    // where the count just read says makes the next count's read wait on those stores.
    for (std::uint32_t k = 0; k < n; ++k)
        if (!Large || cellOf[k] != kAside)
            cellOf[k] = starts[cellOf[k] + 1]++;
    // What the plane's scans read: circles' centre and radius, boxes' bounds, else only the shape.
    auto place = [&](auto write) {
        for (std::uint32_t k = 0; k < n; ++k) {
            if (Large && cellOf[k] == kAside)
                continue;
            const std::uint32_t i = byLayer[k];
            const std::uint32_t at = cellOf[k];
            write(at, shape[i]);
            entry[at] = i;
        }
    };
    if (p.form == kCircles) {
        place([&](std::uint32_t at, const Shape& s) {
            a[at] = s.centre.x;
            b[at] = s.centre.y;
            c[at] = s.radius;
        });
    } else if (p.form == kBoxes) {
        place([&](std::uint32_t at, const Shape& s) {
            a[at] = s.minX;
            b[at] = s.minY;
            c[at] = s.maxX;
            d[at] = s.maxY;
        });
    } else {
        place([](std::uint32_t, const Shape&) {});
    }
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
            _tested += Count(layer);
            ForLayer(layer, [&](std::uint32_t j) {
                if (BoundsTouch(s, _indexed[j]) && (!Exact || Meet(s, _indexed[j])))
                    hit(j);
            });
            return;
        }
        const std::uint32_t* const starts = _cellStart.data() + p.firstCell;
        for (std::uint32_t y = y0; y <= y1; ++y) {
            const std::uint32_t end = starts[std::size_t{y} * p.columns + x1 + 1];
            _tested += end - starts[std::size_t{y} * p.columns + x0];
            for (std::uint32_t k = starts[std::size_t{y} * p.columns + x0]; k < end; ++k) {
                const Shape& e = _indexed[_grid.shape[k]];
                if (BoundsTouch(s, e) && (!Exact || Meet(s, e)))
                    hit(_grid.shape[k]);
            }
        }
    }
    _tested += p.largeCount;
    for (std::uint32_t k = p.firstLarge; k < p.firstLarge + p.largeCount; ++k)
        if (BoundsTouch(s, _indexed[_large[k]]) && (!Exact || Meet(s, _indexed[_large[k]])))
            hit(_large[k]);
}

PairFinder::Cells PairFinder::Covered(const Plane& p, const Shape& s) {
    // CellIndex of the four edges at once (the same arithmetic, lane by lane).
#if defined(__SSE2__)
    const __m128 v = _mm_setr_ps(s.minX - p.reachX, s.maxX, s.minY - p.reachY, s.maxY);
    const __m128 origin = _mm_setr_ps(p.originX, p.originX, p.originY, p.originY);
    const __m128 last = _mm_setr_ps(p.lastColumn, p.lastColumn, p.lastRow, p.lastRow);
    __m128 t = _mm_mul_ps(_mm_sub_ps(v, origin), _mm_set1_ps(p.inverseCellSize));
    t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), last);
    alignas(16) std::uint32_t cells[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(cells), _mm_cvttps_epi32(t));
    return {cells[0], cells[1], cells[2], cells[3]};
#else
    return {CellIndex(s.minX - p.reachX, p.originX, p.inverseCellSize, p.columns - 1),
            CellIndex(s.maxX, p.originX, p.inverseCellSize, p.columns - 1),
            CellIndex(s.minY - p.reachY, p.originY, p.inverseCellSize, p.rows - 1),
            CellIndex(s.maxY, p.originY, p.inverseCellSize, p.rows - 1)};
#endif
}

template <bool Same, class Test>
PairFinder::Found PairFinder::Scan(const Plane& p, const Shape& s, std::uint32_t i, const Test& test,
                                   IndexPair* out) const {
    // The rows of cells the look covers, each one run of entries; a look over half the plane's width or more
    // reads the whole band of its rows as one run. An overlap implies touching bounds, so those are not
    // compared. Four entries a step, every pair written, only the overlapping ones kept.
    const Cells c = Covered(p, s);
    const std::uint32_t* const starts = _cellStart.data() + p.firstCell;
    const std::uint32_t* const shape = _grid.shape.data();
    Found found;
    // Inline, which GCC otherwise gives up on as soon as the function grows.
    auto rows = [&](auto&& write) __attribute__((always_inline)) {
        auto run = [&](std::uint32_t k, std::uint32_t end) __attribute__((always_inline)) {
            found.tested += end - k;
            for (; k < end; k += 4) {
                const std::uint32_t left = end - k;
                write(k, test(k) & (left >= 4 ? 15u : (1u << left) - 1));
            }
        };
        const std::size_t columns = p.columns;
        if (2 * (std::size_t{c.x1} - c.x0 + 1) >= columns) {
            run(starts[c.y0 * columns], starts[(c.y1 + std::size_t{1}) * columns]);
        } else {
            for (std::size_t y = c.y0; y <= c.y1; ++y)
                run(starts[y * columns + c.x0], starts[y * columns + c.x1 + 1]);
        }
    };
    // A look whose bounds, widened by the reach, hold no gridded shape's lower corner reads no row (a shape
    // it touches has its lower corner there, as its cells are found).
    const bool none = s.maxX < p.originX || s.minX - p.reachX > p.lastX || s.maxY < p.originY ||
                      s.minY - p.reachY > p.lastY;
    // From above the whole plane every partner is lower.
    if (none) {
    } else if constexpr (Same) {
        rows([&](std::uint32_t k, unsigned hits) {
            PairsTo<Side::Lower>(out, found.pairs, shape + k, i, hits & Higher(shape + k, i));
        });
    } else if (i > p.highest) {
        rows([&](std::uint32_t k, unsigned hits) {
            PairsTo<Side::Higher>(out, found.pairs, shape + k, i, hits);
        });
    } else {
        rows([&](std::uint32_t k, unsigned hits) {
            PairsTo<Side::Either>(out, found.pairs, shape + k, i, hits);
        });
    }
    if (p.largeCount > 0) {
        found.tested += p.largeCount;
        for (std::uint32_t k = p.firstLarge; k < p.firstLarge + p.largeCount; ++k) {
            const std::uint32_t j = _large[k];
            if ((!Same || j > i) && BoundsTouch(s, _indexed[j]) && Meet(s, _indexed[j]))
                out[found.pairs++] = {std::min(i, j), std::max(i, j)};
        }
    }
    return found;
}

template <bool Same>
[[gnu::always_inline]] inline PairFinder::Found PairFinder::PairsOf(const Plane& p, int layer, const Shape& s,
                                                                    std::uint32_t i, IndexPair* out) const {
    if (p.gridded > 0 && p.form != kMixed && !s.swept) {
        const float* const a = _grid.a.data();
        const float* const b = _grid.b.data();
        const float* const c = _grid.c.data();
        const float* const d = _grid.d.data();
        const bool circle = s.kind == Shape::Kind::Circle;
        if (p.form == kCircles) {
            if (circle)
                return Scan<Same>(
                    p, s, i, CircleOnCircles{a, b, c, Splat(s.centre.x), Splat(s.centre.y), Splat(s.radius)},
                    out);
            return Scan<Same>(
                p, s, i, BoxOnCircles{a, b, c, Splat(s.minX), Splat(s.minY), Splat(s.maxX), Splat(s.maxY)},
                out);
        }
        if (circle)
            return Scan<Same>(
                p, s, i, CircleOnBoxes{a, b, c, d, Splat(s.centre.x), Splat(s.centre.y), Splat(s.radius)},
                out);
        return Scan<Same>(
            p, s, i, BoxOnBoxes{a, b, c, d, Splat(s.minX), Splat(s.minY), Splat(s.maxX), Splat(s.maxY)}, out);
    }
    Found found;
    const std::uint32_t tested = _tested;
    Look<true>(layer, s, [&](std::uint32_t j) {
        if (!Same || j > i)
            out[found.pairs++] = {std::min(i, j), std::max(i, j)};
    });
    found.tested = _tested - tested;
    return found;
}

template <bool Same> void PairFinder::LookInto(std::span<const Shape> shapes, int layer, int plane) {
    // Every shape of the layer looks: its pairs (lower, higher) into the found list, or, when it has no pairs
    // but those of its own looks, as its own run, sorted.
    const Plane& p = _planes[plane];
    const std::size_t room = std::size_t{Count(plane)} + 4;
    const bool ownLayer = (_queries[layer] & (_queries[layer] - 1)) == 0;
    const std::uint32_t ownBelow = _ownBelow[layer];
    const std::int64_t ownAbove = _ownAbove[layer];
    const std::uint32_t* const lookers = _byLayer.data() + _layerStart[layer];
    const std::uint32_t n = Count(layer);
    std::uint32_t tested = 0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t i = lookers[k];
        const bool own = ownLayer && (i < ownBelow) && (static_cast<std::int64_t>(i) > ownAbove);
        const bool block = !Same && !own && i > p.highest;
        std::vector<IndexPair>& list = own ? _ownFound : block ? _blockFound : _found;
        std::size_t& used = own ? _ownPairs : block ? _blockPairs : _foundCount;
        if (list.size() < used + room)
            list.resize(std::max(2 * list.size(), used + room));
        IndexPair* const out = list.data() + used;
        const Found found = PairsOf<Same>(p, plane, shapes[i], i, out);
        tested += found.tested + (own || block ? 0 : kSortedPairCost * found.pairs);
        if (own && found.pairs > 0) {
            SortSeconds(out, found.pairs, _bits);
            _own.push_back({static_cast<std::uint32_t>(used), found.pairs, i});
        }
        if (block && found.pairs > 0)
            _blocks.push_back({static_cast<std::uint32_t>(used), found.pairs, i});
        used += found.pairs;
    }
    _spent[layer][plane] += tested;
}

void PairFinder::Sort(std::size_t shapeCount, std::vector<IndexPair>& pairs) {
    // Two counting sorts of the found pairs, by the second index and then, keeping that order, by the first
    // (both counted in one read): linear in pairs and shapes, whatever order the looks found them in. The
    // shapes with their own runs have no other pairs: their runs, sorted already, are placed as blocks last.
    const IndexPair* const found = _found.data();
    const IndexPair* const blocks = _blockFound.data();
    const std::size_t sorted = _foundCount + _blockPairs, total = sorted + _ownPairs;
    if (total < 64) {
        pairs.assign(found, found + _foundCount);
        pairs.insert(pairs.end(), blocks, blocks + _blockPairs);
        pairs.insert(pairs.end(), _ownFound.data(), _ownFound.data() + _ownPairs);
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    // Every place is written below: only room the list did not hold already is value-initialised (the
    // caller's list usually held the last pass's pairs). Grown by doubling, not to each new largest count.
    if (pairs.capacity() < total) {
        pairs.clear();
        pairs.reserve(std::max(total, 2 * pairs.capacity()));
    }
    pairs.resize(total);
    IndexPair* const bySecondOrder = SizedFor(_sortScratch, sorted);
    std::uint32_t* const places = SizedFor(_sortPlaces, sorted);
    _sortStarts.assign(2 * (shapeCount + 1), 0);
    std::uint32_t* const bySecond = _sortStarts.data();
    std::uint32_t* const byFirst = _sortStarts.data() + shapeCount + 1;
    // Each count one place on, for the starts' sums.
    for (std::size_t k = 0; k < _foundCount; ++k) {
        ++bySecond[found[k].second + 1];
        ++byFirst[found[k].first + 1];
    }
    for (std::size_t k = 0; k < _blockPairs; ++k)
        ++byFirst[blocks[k].first + 1];
    for (const Run& run : _blocks)
        bySecond[run.shape + 1] += run.count;
    for (const Run& run : _own)
        byFirst[run.shape + 1] += run.count;
    // The sums kept in registers: read back from the place just written, each would wait on that store.
    std::uint32_t secondSum = 0, firstSum = 0;
    for (std::size_t k = 1; k <= shapeCount; ++k) {
        secondSum += bySecond[k];
        firstSum += byFirst[k];
        bySecond[k] = secondSum;
        byFirst[k] = firstSum;
    }
    Scatter<false>(found, _foundCount, bySecond, places, bySecondOrder);
    for (const Run& run : _blocks) {
        std::copy(blocks + run.start, blocks + run.start + run.count, bySecondOrder + bySecond[run.shape]);
        bySecond[run.shape] += run.count;
    }
    IndexPair* const out = pairs.data();
    Scatter<true>(bySecondOrder, sorted, byFirst, places, out);
    const IndexPair* const own = _ownFound.data();
    for (const Run& run : _own)
        std::copy(own + run.start, own + run.start + run.count, out + byFirst[run.shape]);
}

void PairFinder::Find(std::span<const Shape> shapes, const LayerMatrix& matrix,
                      std::vector<IndexPair>& pairs) {
    // `pairs` is replaced by Sort (or FindAllPairs); its old contents only save value-initialising room.
    _indexed = {};
    if (shapes.size() < 2) {
        pairs.clear();
        return;
    }
    if (shapes.size() >= kMaxShapes) {
        FindAllPairs(shapes, matrix, pairs);
        return;
    }
    // Room for twice the last pass's pairs and a look: a steady field never grows the buffers.
    const std::size_t spare = std::size_t{2} * (_foundCount + _blockPairs + _ownPairs) + shapes.size();
    for (std::vector<IndexPair>* buffer : {&_found, &_blockFound, &_ownFound})
        if (buffer->size() < spare)
            buffer->resize(spare);
    _foundCount = _blockPairs = _ownPairs = 0;
    _blocks.clear();
    _own.clear();
    _bits.resize(2 * (shapes.size() / 64 + 1)); // all zero between sorts
    Place(shapes, &matrix);
    const std::uint32_t planes = Plan(matrix);
    _indexed = shapes;
    BuildPlanes(shapes, planes);
    for (int a = 0; a < Layers::Count; ++a)
        ForEachBit(_queries[a], [&](int plane) {
            if (plane == a)
                LookInto<true>(shapes, a, plane);
            else
                LookInto<false>(shapes, a, plane);
        });
    _indexed = {};
    KeepSideCosts();
    Sort(shapes.size(), pairs);
}

int PairFinder::ChooseSide(int a, int b) {
    // The layer with fewer shapes looks, until both sides have been measured; then the cheaper one. The
    // other side is tried again now and then, so a field that changes its mind is followed.
    Sides& sides = _sides[a][b];
    const int fewer = Count(a) <= Count(b) ? 0 : 1;
    int side = fewer;
    if (sides.cost[0] > 0 && sides.cost[1] > 0 && sides.cost[1 - fewer] < sides.cost[fewer])
        side = 1 - fewer;
    if (sides.calls % kRetrySide == 1)
        side = 1 - side;
    ++sides.calls;
    return side == 0 ? a : b;
}

void PairFinder::KeepSideCosts() {
    for (const Taken& t : _taken) {
        const int a = std::min(t.looker, t.plane), b = std::max(t.looker, t.plane);
        const std::uint64_t cost =
            _spent[t.looker][t.plane] + kLookCost * Count(t.looker) + kBuildCost * Count(t.plane);
        _sides[a][b].cost[t.looker == a ? 0 : 1] = std::max<std::uint64_t>(cost, 1);
    }
}

std::uint32_t PairFinder::Plan(const LayerMatrix& matrix) {
    // Each reporting pair of layers is searched from one side: the layer with fewer shapes looks into the
    // plane of the other.
    std::fill(std::begin(_queries), std::end(_queries), 0u);
    _taken.clear();
    for (int a = 0; a < Layers::Count; ++a)
        ForEachBit(matrix.Row(a) & ~((1u << a) - 1), [&](int b) {
            if (Count(a) == 0 || Count(b) == 0)
                return;
            if (a == b) {
                _queries[a] |= 1u << a;
                return;
            }
            const int looker = ChooseSide(a, b);
            const int plane = looker == a ? b : a;
            _queries[looker] |= 1u << plane;
            _spent[looker][plane] = 0;
            _taken.push_back({static_cast<std::uint8_t>(looker), static_cast<std::uint8_t>(plane)});
        });
    std::uint32_t planes = 0;
    std::size_t looks = 0;
    for (int a = 0; a < Layers::Count; ++a) {
        planes |= _queries[a];
        looks += _queries[a] != 0 ? Count(a) : 0;
    }
    for (std::vector<Run>* runs : {&_blocks, &_own}) // a run per look at most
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
