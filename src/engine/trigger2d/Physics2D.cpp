#include "engine/trigger2d/Physics2D.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <tuple>

namespace engine {
namespace {} // namespace

// Counts a dispatch in progress; memory freed meanwhile (a flush or a teardown run from inside a callback)
// is remembered until the outermost dispatch ends.
class Physics2D::DispatchScope {
public:
    explicit DispatchScope(Physics2D& physics) : _physics(physics) { ++_physics._dispatchDepth; }
    ~DispatchScope() {
        if (--_physics._dispatchDepth == 0) {
            _physics._freedDuringDispatch.clear();
            _physics._objectsFreedDuringDispatch.clear();
            _physics._teardownDuringDispatch = false;
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    Physics2D& _physics;
};

Physics2D::~Physics2D() {
    for (const Record& r : _records)
        if (r.side.collider)
            r.side.collider->_physics = nullptr;
}

Physics2D& Physics2D::Of(Engine& engine) {
    if (auto* physics = engine.FindSystem<Physics2D>())
        return *physics;
    return engine.AddSystem<Physics2D>(FramePhase::Triggers);
}

bool Physics2D::TakesPart(const Collider& c) {
    const GameObject& owner = c.Owner();
    return c._physics && c.Enabled() && owner.ActiveInHierarchy() && !owner.IsDestroyed();
}

void Physics2D::Register(Collider& collider) {
    if (collider._physics)
        return;
    collider._physics = this;
    Transform::NoteMove();
    Record record;
    record.side.collider = &collider;
    record.side.number = collider.CreationNumber();
    record.side.owner = &collider.Owner();
    Hot hot;
    hot.flags = kRegistered;
    // Kept in creation order, so the pass's pairs come out in contact order. Creation numbers only grow, so
    // the newest collider is appended; one woken late goes in its place and moves the later indices.
    const std::uint64_t number = record.side.number;
    if (_records.empty() || _records.back().side.number < number) {
        collider._record = static_cast<std::uint32_t>(_records.size());
        _records.push_back(record);
        _hot.push_back(hot);
        return;
    }
    const auto at = std::lower_bound(_records.begin(), _records.end(), number,
                                     [](const Record& r, std::uint64_t n) { return r.side.number < n; });
    const auto from = static_cast<std::size_t>(at - _records.begin());
    _records.insert(at, record);
    _hot.insert(_hot.begin() + static_cast<std::ptrdiff_t>(from), hot);
    for (std::size_t k = from; k < _records.size(); ++k)
        if (Collider* c = _records[k].side.collider)
            c->_record = static_cast<std::uint32_t>(k);
}

void Physics2D::Unregister(Collider& collider) {
    const std::uint32_t at = IndexOf(collider);
    if (at != kGone) {
        Record empty;
        empty.side.number = _records[at].side.number; // keeps its place in the order
        _records[at] = empty;
        _hot[at] = Hot{};
        ++_emptyRecords;
    }
    collider._physics = nullptr;
    Transform::NoteMove();
    _queryValid = false;      // it holds this collider
    if (!collider._flushed) { // freed without the destroy flush (a scene torn down directly): drop silently
        std::size_t to = 0;
        for (std::size_t o = 0; o < _pairs.size(); ++o) {
            if (_sides[_pairs[o].first].collider == &collider ||
                _sides[_pairs[o].second].collider == &collider)
                continue;
            _pairs[to] = _pairs[o];
            _flags[to] = _flags[o];
            ++to;
        }
        _pairs.resize(to);
        _flags.resize(to);
    }
    if (_dispatchDepth > 0) {
        _freedDuringDispatch.push_back(&collider);
        if (!collider._flushed)
            _teardownDuringDispatch = true; // other objects' memory goes without a flush: call nothing more
    }
}

std::uint32_t Physics2D::IndexOf(const Collider& collider) const {
    const std::uint32_t at = collider._record;
    return at < _records.size() && _records[at].side.collider == &collider ? at : kGone;
}

void Physics2D::CompactRecords() {
    std::size_t to = 0;
    for (std::size_t from = 0; from < _records.size(); ++from) {
        Collider* c = _records[from].side.collider;
        if (!c)
            continue;
        if (to != from) {
            _records[to] = _records[from];
            _hot[to] = _hot[from];
            c->_record = static_cast<std::uint32_t>(to);
        }
        ++to;
    }
    _records.resize(to);
    _hot.resize(to);
    _emptyRecords = 0;
}

void Physics2D::Reshaped(const Collider& collider) {
    const std::uint32_t at = IndexOf(collider);
    if (at != kGone)
        _hot[at].flags &= static_cast<std::uint8_t>(~(kCurrent | kIdle));
}

bool Physics2D::Readable(const Collider* collider) const {
    return _freedDuringDispatch.empty() || std::find(_freedDuringDispatch.begin(), _freedDuringDispatch.end(),
                                                     collider) == _freedDuringDispatch.end();
}

bool Physics2D::Present(const Side& side) const {
    if (!Readable(side.collider))
        return false;
    // TakesPart and the session and pool life; the object is asked for before the collider is read.
    __builtin_prefetch(side.owner);
    const Collider& c = *side.collider;
    const GameObject& o = *side.owner;
    return c._session == side.session && c._physics && c.Enabled() && o.ActiveInHierarchy() &&
           !o.IsDestroyed() && o.PoolGeneration() == side.life;
}

void Physics2D::Prefetch(const Side& side) {
    __builtin_prefetch(side.collider);
    __builtin_prefetch(side.owner);
}

namespace {

// Shape::Circle and Shape::Box with the layer, written field by field (no whole shape built and copied).
[[gnu::always_inline]] inline void PutCircle(Shape& s, Vec2 centre, float radius, int layer) {
    s.kind = Shape::Kind::Circle;
    s.layer = layer;
    s.centre = centre;
    s.radius = radius;
    s.half = {};
    s.minX = centre.x - radius;
    s.maxX = centre.x + radius;
    s.minY = centre.y - radius;
    s.maxY = centre.y + radius;
    s.swept = false;
    s.from = {};
}
[[gnu::always_inline]] inline void PutBox(Shape& s, Vec2 centre, Vec2 half, int layer) {
    s.kind = Shape::Kind::Box;
    s.layer = layer;
    s.centre = centre;
    s.radius = 0;
    s.half = half;
    s.minX = centre.x - half.x;
    s.maxX = centre.x + half.x;
    s.minY = centre.y - half.y;
    s.maxY = centre.y + half.y;
    s.swept = false;
    s.from = {};
}

} // namespace

namespace {

// As ScaledCircle and ScaledBox with the layer, for a world centre and the lossy scale's x and y.
[[gnu::always_inline]] inline bool PutScaled(Shape& shape, bool box, Vec2 extent, Vec2 centre, float sx,
                                             float sy, int layer) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return false;
    if (box) {
        const Vec2 scaled{extent.x * std::fabs(sx), extent.y * std::fabs(sy)};
        if (!(scaled.x > 0) || !(scaled.y > 0) || !std::isfinite(scaled.x) || !std::isfinite(scaled.y))
            return false;
        PutBox(shape, centre, {scaled.x * 0.5f, scaled.y * 0.5f}, layer);
    } else {
        const float radius = extent.x * std::max(std::fabs(sx), std::fabs(sy));
        if (!(radius > 0) || !std::isfinite(radius))
            return false;
        PutCircle(shape, centre, radius, layer);
    }
    return true;
}

} // namespace

// Inlined into the gather, its every-pass caller.
[[gnu::always_inline]] inline Physics2D::Read Physics2D::ShapeAt(const Hot& h, Shape& shape) {
    // As Collider::WorldShape, from the records and the transforms' mirrors.
    const Transform::Mirror& t = Transform::MirrorAt(h.mirror);
    const bool box = (h.flags & kBox) != 0;
    if (h.flags & kPlain) {
        if (t.parent != 0) // no longer a root
            return Read::Unlinked;
        // Read into locals, apart from the chain's values below (whose address is taken).
        const float sx = t.scale.x, sy = t.scale.y;
        if (std::isfinite(sx) && std::isfinite(sy) && std::isfinite(t.eulerZ))
            return PutScaled(shape, box, h.extent, {t.position.x, t.position.y}, sx, sy, t.layer)
                       ? Read::Shape
                       : Read::None;
    }
    Vec3 at, scale;
    if (!Transform::MirrorPointAndScale(h.mirror, {h.offset.x, h.offset.y, 0}, at, scale))
        return Read::Unlinked;
    return PutScaled(shape, box, h.extent, {at.x, at.y}, scale.x, scale.y, t.layer) ? Read::Shape
                                                                                    : Read::None;
}

void Physics2D::Run(Engine&) {
    _nowIndex.assign(_sides.size(), kGone);
    // Empty records cost a skip each; the compaction moves every record after the first empty one.
    if (_emptyRecords > 0 && _emptyRecords * 8 >= _records.size())
        CompactRecords();
    const std::span<const Shape> gathered = Gather();
    if (_search == PairSearch::Grid)
        _finder.Find(gathered, _matrix, _found);
    else
        PairFinder::FindAllPairs(gathered, _matrix, _found);
    Merge();
    Dispatch();
}

// Inlined into the gather.
[[gnu::always_inline]] inline void Physics2D::AskAhead(const Hot* hot, const Record* records, std::size_t k,
                                                       bool record) {
    // The dense arrays a stretch further on, so the entries read below are there when read (the caller
    // keeps k + kAskFar inside them).
    // The mirrors lie about.
    const Hot& ahead = hot[k + kAskNear];
    if (record || (ahead.flags & (kCurrent | kSwept)) != kCurrent)
        __builtin_prefetch(&records[k + kAskNear]);
    if (ahead.flags & kCurrent)
        __builtin_prefetch(&Transform::MirrorAt(ahead.mirror));
}

// What one gather holds while it walks the records: the arrays (a store through a record could alias the
// members, so nothing is read through `this` in the loop) and where it stands.
struct Physics2D::Gathering {
    Shape* shapes;
    Side* sides;
    Hot* hot;
    Record* records;
    std::uint32_t* now;
    const Side* lastSides = nullptr; // the old sides from `from` on
    std::size_t lastCount;
    std::uint8_t keep;
    std::uint32_t n = 0;
    // The shapes before the first that came, went or moved keep their indices: they are gathered in the
    // order of the pass before, so the run ends at the first shape that is not the old one at its index.
    std::uint32_t keptBelow = 0;
    bool inRun = true;
    std::uint32_t from = kGone;
};

std::span<const Shape> Physics2D::Gather() {
    const std::size_t count = _records.size();
    if (_shapes.size() < count)
        _shapes.resize(count);
    // The last pass's sides are overwritten in place from the first shape that came, went or moved (those
    // before it are the same); from there on they are kept in _lastSides first. Cut to the shapes gathered
    // at the end.
    const std::size_t lastCount = _sides.size();
    _sides.resize(std::max(count, lastCount));
    // A parent left out of chains left the identity or changed parent: every record is read again.
    const std::uint8_t keep = Transform::SkipBreaks() == _skipBreaks ? kCurrent : 0;
    _skipBreaks = Transform::SkipBreaks();
    Gathering g{_shapes.data(),   _sides.data(), _hot.data(), _records.data(),
                _nowIndex.data(), nullptr,       lastCount,   keep};
    std::size_t k = 0;
    for (const std::size_t ahead = count > kAskFar ? count - kAskFar : 0; k < ahead; ++k) {
        AskAhead(g.hot, g.records, k, !g.inRun);
        GatherOne(g, k);
    }
    for (; k < count; ++k)
        GatherOne(g, k);
    if (g.inRun)
        KeepLast(g); // the shapes after the last gathered went: their sides stay readable for their exits
    _lastFrom = g.from;
    _sides.resize(g.n);
    _sameIndices = g.n == lastCount && g.keptBelow == g.n && !_endedSinceMerge;
    _keptBelow = g.keptBelow;
    return {g.shapes, g.n};
}

[[gnu::always_inline]] inline void Physics2D::GatherOne(Gathering& g, std::size_t k) {
    Hot& h = g.hot[k];
    if ((h.flags & (kRegistered | kIdle)) != kRegistered)
        return;
    Record& r = g.records[k];
    // Current and no life change told since: nothing about it but its transforms can have changed, and
    // those are read from the mirrors while their chain holds.
    if ((h.flags & g.keep) && Transform::MirrorAt(h.mirror).lifeNotes == h.lifeNotes) [[likely]] {
        const Read read = ShapeAt(h, g.shapes[g.n]);
        if (read != Read::Unlinked) [[likely]] {
            bool taking = read == Read::Shape;
            if (h.flags & kSwept)
                taking = Sweep(r, taking, g.shapes[g.n]);
            if (taking)
                Place(g, h, r, true);
            else
                h.passIndex = kGone;
            return;
        }
    }
    ReadAgain(g, h, r);
}

// A record that is not kept, or whose chain must be linked again: read whole.
[[gnu::noinline]] void Physics2D::ReadAgain(Gathering& g, Hot& h, Record& r) {
    bool taking = ReadAll(h, r, g.shapes[g.n]);
    if (h.flags & kSwept)
        taking = Sweep(r, taking, g.shapes[g.n]);
    if (taking)
        Place(g, h, r, false);
    else
        h.passIndex = kGone; // kept so while it is skipped as idle
}

// Where the shape of a record gathered as the n-th goes, and what the pass keeps of it.
[[gnu::always_inline]] inline void Physics2D::Place(Gathering& g, Hot& h, const Record& r, bool kept) {
    // The same shape as in the previous pass when gathered there in the same pool life and session (a record
    // kept since is).
    bool same = h.passIndex < g.lastCount;
    if (same && !kept) {
        const Side& old = h.passIndex < g.from ? g.sides[h.passIndex] : g.lastSides[h.passIndex];
        same = old.life == r.side.life && old.session == r.side.session;
    }
    if (same)
        g.now[h.passIndex] = g.n;
    if (g.inRun && same && h.passIndex == g.n) {
        ++g.keptBelow; // its side stands at its index
    } else {
        if (g.inRun) {
            g.inRun = false;
            KeepLast(g);
        }
        g.sides[g.n] = r.side;
    }
    h.passIndex = g.n;
    ++g.n;
}

// The old sides from the first shape out of the run on are kept for the exits before they are overwritten.
// Old indices only grow along the records, so the old sides read after it lie there too.
[[gnu::noinline]] void Physics2D::KeepLast(Gathering& g) {
    g.from = g.n;
    _lastSides.resize(g.lastCount);
    if (g.lastCount > g.n)
        std::copy(g.sides + g.n, g.sides + g.lastCount, _lastSides.begin() + g.n);
    g.lastSides = _lastSides.data();
}

void Physics2D::Dispatch() {
    _callsAtGather = _calls;
    DispatchScope scope(*this);
    // The sides' colliders and objects lie about the heap: each is asked for a few changes ahead.
    constexpr std::size_t kAhead = 4;
    for (std::size_t k = 0; k < _exits.size(); ++k) {
        if (k + kAhead < _exits.size()) {
            Prefetch(LastSide(_exits[k + kAhead].low));
            Prefetch(LastSide(_exits[k + kAhead].high));
        }
        const Contact c = _exits[k];
        DeliverExit(LastSide(c.low), LastSide(c.high), c);
    }
    for (std::size_t k = 0; k < _enters.size(); ++k) {
        if (k + kAhead < _enters.size()) {
            Prefetch(_sides[_enters[k + kAhead].pair.first]);
            Prefetch(_sides[_enters[k + kAhead].pair.second]);
        }
        DeliverEnter(_enters[k]);
    }
}

void Physics2D::Merge() {
    // Shapes are in creation order and both searches sort their pairs by index, so the pairs come sorted by
    // (lower, higher) creation number. The contacts are too, by the previous pass's indices; those of shapes
    // still there map in order onto this pass's. Ended pairs, begun pairs; continuing pairs keep what was
    // delivered.
    if (_sameIndices)
        Walk<true>();
    else
        Walk<false>();
    _endedSinceMerge = false;
    // The found pairs are the new contacts as they stand; the old list takes the next search's.
    _pairs.swap(_found);
    _flags.swap(_nextFlags);
}

namespace {

using IndexPair = PairFinder::IndexPair;

// A pair as one word, first in the low half: compared whole to find equal pairs.
std::uint64_t Bytes(IndexPair pair) {
    return std::uint64_t{pair.first} | (std::uint64_t{pair.second} << 32);
}

// A pair's word as (first << 32) | second, which orders pairs as they are sorted.
std::uint64_t Ordered(std::uint64_t bytes) {
    return (bytes << 32) | (bytes >> 32);
}

// The number of found pairs from `fresh` (`found` of them) equal to the old contacts from the o-th
// (`count` in all; mapped(k): the k-th as a word): four at a time, then one by one.
template <class Mapped>
std::size_t RunOfEqual(const IndexPair* fresh, std::size_t found, std::size_t o, std::size_t count,
                       const Mapped& mapped) {
    std::size_t run = 0;
    while (run + 4 <= found && o + run + 4 <= count) {
        const std::uint64_t differ =
            (Bytes(fresh[run]) ^ mapped(o + run)) | (Bytes(fresh[run + 1]) ^ mapped(o + run + 1)) |
            (Bytes(fresh[run + 2]) ^ mapped(o + run + 2)) | (Bytes(fresh[run + 3]) ^ mapped(o + run + 3));
        if (differ)
            break;
        run += 4;
    }
    while (run < found && o + run < count && Bytes(fresh[run]) == mapped(o + run))
        ++run;
    return run;
}

} // namespace

// Both lists are walked as the eight bytes of each pair, the old contacts mapped to this pass's indices as
// they are read (Same: every contact maps onto itself and none was ended since the last walk). Runs of
// equal pairs (most contacts go on) are compared in blocks; where they differ, the pairs compare in order,
// (lower << 32) | higher. A contact of a shape that is gone, or ended by a flush (its exits went out then),
// maps to (0, 0), which no pair has; past the last contact reads (kGone, kGone), which ends the walk.
template <bool Same> void Physics2D::Walk() {
    const std::size_t found = _found.size(), count = _pairs.size();
    const IndexPair* const fresh = _found.data();
    const IndexPair* const pairs = _pairs.data();
    const std::uint32_t* const now = _nowIndex.data();
    const std::uint32_t keptBelow = _keptBelow;
    _nextFlags.resize(found);
    std::uint8_t* next = _nextFlags.data();
    const std::uint8_t* flags = _flags.data();
    _exits.clear();
    _enters.clear();
    auto mapped = [&](std::size_t o) -> std::uint64_t {
        if constexpr (Same) {
            return Bytes(pairs[o]);
        } else {
            // Most contacts lie among the shapes that kept their indices (the field's long-lived units,
            // made before the short-lived bullets).
            if (pairs[o].second < keptBelow && !(flags[o] & kEnded)) [[likely]]
                return Bytes(pairs[o]);
            const std::uint32_t low = now[pairs[o].first], high = now[pairs[o].second];
            return low == kGone || high == kGone || (flags[o] & kEnded) ? 0 : Bytes(IndexPair{low, high});
        }
    };
    auto old = [&](std::size_t o) { return o < count ? mapped(o) : Bytes(IndexPair{kGone, kGone}); };
    // Exits in the previous pass's indices, as the contact stood (only to the sides that entered).
    auto exit = [&](std::size_t o) {
        if (flags[o] & kEntered)
            _exits.push_back({pairs[o].first, pairs[o].second, flags[o]});
    };
    std::size_t o = 0, f = 0;
    while (f < found) {
        const std::size_t run = RunOfEqual(fresh + f, found - f, o, count, mapped);
        // Continuing contacts carry only their entered flags (an ended one maps to no pair).
        if (run > 0)
            std::memcpy(next + f, flags + o, run);
        f += run;
        o += run;
        if (f == found)
            break;
        const std::uint64_t key = Ordered(Bytes(fresh[f]));
        std::uint64_t at;
        while ((at = Ordered(old(o))) < key)
            exit(o++);
        if (at == key) {
            next[f++] = flags[o++];
        } else {
            next[f] = 0;
            _enters.push_back({_found[f], f});
            ++f;
        }
    }
    for (; o < count; ++o)
        exit(o);
}

bool Physics2D::ReadAll(Hot& h, Record& r, Shape& shape) {
    const Collider& c = *r.side.collider;
    const GameObject& owner = *r.side.owner;
    r.side.session = c._session;
    r.side.life = owner.PoolGeneration();
    h.offset = c._offset;
    std::uint8_t flags = kRegistered;
    if (c._swept)
        flags |= kSwept;
    if (const auto* circle = ComponentCast<CircleCollider>(&c)) {
        h.extent = {circle->Radius(), 0};
    } else if (const auto* box = ComponentCast<BoxCollider>(&c)) {
        flags |= kBox;
        h.extent = box->Size();
    } else {
        h.flags = flags;
        return TakesPart(c) && c.WorldShape(shape);
    }
    if (!owner.Parent() && h.offset.x == 0 && h.offset.y == 0)
        flags |= kPlain;
    if (!TakesPart(c)) {
        // Taking part again starts with the collider's OnEnable (the object active in hierarchy, the
        // collider enabled), which tells Reshaped.
        h.flags = flags | kIdle;
        return false;
    }
    h.flags = flags | kCurrent;
    // The mirrors of the transform and its parents, linked as the parents are now (a parent change unlinks
    // the changed object's slot, and a chain through it is read again).
    // Parents at the identity (folder objects) are left out: their maps change nothing, and one that leaves
    // the identity or changes parent counts a skip break, after which every chain is linked again.
    h.mirror = owner.GetTransform().KeepMirror();
    h.lifeNotes = Transform::MirrorAt(h.mirror).lifeNotes;
    std::uint32_t child = h.mirror;
    for (GameObject* p = owner.Parent(); p; p = p->Parent()) {
        const std::uint32_t slot = p->GetTransform().KeepMirror();
        if (Transform::AtIdentity(Transform::MirrorAt(slot))) {
            Transform::SkipMirror(slot);
            continue;
        }
        Transform::LinkMirror(child, slot);
        child = slot;
    }
    return ShapeAt(h, shape) == Read::Shape;
}

bool Physics2D::Sweep(Record& r, bool taking, Shape& shape) {
    const bool wayGoesOn = r.wasAt && r.lastSession == r.side.session && r.lastLife == r.side.life;
    r.wasAt = taking && shape.kind == Shape::Kind::Circle;
    if (!r.wasAt)
        return taking;
    const Vec2 from = r.lastCentre;
    r.lastCentre = shape.centre;
    r.lastSession = r.side.session;
    r.lastLife = r.side.life;
    if (wayGoesOn && (from.x != shape.centre.x || from.y != shape.centre.y))
        shape = Shape::SweptCircle(from, shape.centre, shape.radius, shape.layer);
    return true;
}

void Physics2D::DeliverExit(const Side& low, const Side& high, const Contact& contact) {
    // Only a side that entered and is still taking part hears the exit; the side that left gets nothing.
    if ((contact.flags & kLowEntered) && Present(low))
        CallReceivers(low, high, false);
    if ((contact.flags & kHighEntered) && Present(high))
        CallReceivers(high, low, false);
}

void Physics2D::DeliverEnter(const Enter& enter) {
    const Side& low = _sides[enter.pair.first];
    const Side& high = _sides[enter.pair.second];
    // Only a callback can remove a side: with none called since the gather the sides stand as gathered.
    if (_calls != _callsAtGather && (!Present(low) || !Present(high)))
        return;
    MarkEntered(enter, true);
    if (CallReceivers(low, high, true) && (!Present(low) || !Present(high)))
        return; // a callback removed one side: the other side's enter is not delivered
    MarkEntered(enter, false);
    CallReceivers(high, low, true);
}

void Physics2D::MarkEntered(const Enter& enter, bool low) {
    // Where the pass put it: flushes mark the contacts they end in place. A teardown's removal moves it.
    std::size_t at = enter.at;
    if (at >= _pairs.size() || _pairs[at] != enter.pair) {
        const auto it = std::lower_bound(_pairs.begin(), _pairs.end(), enter.pair);
        if (it == _pairs.end() || *it != enter.pair)
            return;
        at = static_cast<std::size_t>(it - _pairs.begin());
    }
    if (!(_flags[at] & kEnded))
        _flags[at] |= low ? kLowEntered : kHighEntered;
}

bool Physics2D::CallReceivers(const Side& me, const Side& them, bool enter) {
    if (!Readable(me.collider) || !Readable(them.collider))
        return false;
    // The shape's own object first, then its parents upward; a snapshot, checked again at each call. The
    // snapshot sits on top of a buffer shared with the dispatches that callbacks start (a flush's exits).
    // Components go only with their objects: a receiver whose object was destroyed is skipped (as a
    // handle would be null), one whose object was freed meanwhile is never touched.
    // Components whose default hook already ran (they do not hear contacts) are left out.
    const std::size_t base = _receivers.size();
    for (const GameObject* o = me.owner; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (enter ? ComponentHooks::HearsEnter(*c) : ComponentHooks::HearsExit(*c))
                _receivers.push_back({c.get(), o});
    struct Unwind {
        std::vector<Receiver>& receivers;
        std::size_t base;
        ~Unwind() { receivers.resize(base); }
    } unwind{_receivers, base};
    bool called = false;
    for (std::size_t k = base; k < _receivers.size(); ++k) {
        const Receiver r = _receivers[k];
        if (_teardownDuringDispatch)
            return called;
        if (!_objectsFreedDuringDispatch.empty() &&
            std::find(_objectsFreedDuringDispatch.begin(), _objectsFreedDuringDispatch.end(), r.owner) !=
                _objectsFreedDuringDispatch.end())
            continue;
        if (r.owner->IsDestroyed() || !r.component->IsActiveAndEnabled())
            continue;
        Component* receiver = r.component;
        if (!Readable(them.collider))
            return called;
        if (enter) {
            // The caller found both sides present; only a callback since can have removed one.
            if (called && (!Present(me) || !Present(them)))
                return called; // one side was removed by an earlier callback
            called = true;
            ++_calls;
            ComponentHooks::OnTriggerEnter(*receiver, *them.collider);
        } else {
            called = true;
            ++_calls;
            ComponentHooks::OnTriggerExit(*receiver, *them.collider);
        }
    }
    return called;
}

void Physics2D::BeforeFree(const std::vector<GameObject*>& dying) {
    if (_dispatchDepth > 0) // a flush run from a callback: these go before the dispatch ends
        _objectsFreedDuringDispatch.insert(_objectsFreedDuringDispatch.end(), dying.begin(), dying.end());
    // The dying shapes of the last pass are marked by their index there, so each contact is checked with
    // two reads, whatever the number of dying objects.
    _dyingMark.resize(_sides.size(), 0);
    const std::size_t markedFrom = _dyingIndices.size(); // a flush inside a flush's exits stacks on top
    for (GameObject* o : dying)
        for (const auto& component : o->Components()) {
            auto* collider = ComponentCast<Collider>(component.get());
            if (!collider || collider->_physics != this)
                continue;
            collider->_flushed = true;
            const std::uint32_t at = IndexOf(*collider);
            if (at == kGone)
                continue;
            const Hot& h = _hot[at];
            if (h.passIndex < _sides.size() && _sides[h.passIndex].collider == collider &&
                !_dyingMark[h.passIndex]) {
                _dyingMark[h.passIndex] = 1;
                _dyingIndices.push_back(h.passIndex);
            }
        }
    // Ended contacts stay in place, marked (the next pass drops them), so the scan moves nothing; only those
    // with an entered side have exits to deliver.
    const std::size_t endedFrom = _ended.size();
    if (_dyingIndices.size() > markedFrom)
        EndContactsOfMarked(markedFrom);
    for (std::size_t k = markedFrom; k < _dyingIndices.size(); ++k)
        _dyingMark[_dyingIndices[k]] = 0;
    _dyingIndices.resize(markedFrom);

    struct Unwind {
        std::vector<Contact>& ended;
        std::size_t base;
        ~Unwind() { ended.resize(base); }
    } unwind{_ended, endedFrom};
    DispatchScope scope(*this);
    for (std::size_t k = endedFrom; k < _ended.size(); ++k) {
        // A dying side is not present (it is destroyed), so only live partners hear the exit.
        const Contact c = _ended[k];
        DeliverExit(_sides[c.low], _sides[c.high], c);
    }
}

void Physics2D::EndContactsOfMarked(std::size_t markedFrom) {
    const PairFinder::IndexPair* pairs = _pairs.data();
    std::uint8_t* flags = _flags.data();
    const std::size_t count = _pairs.size();
    // A dying shape's contacts as the lower side lie together (contacts are sorted by their lower side):
    // found by search. As the higher side they are spread: one mark read per contact.
    _endedAt.clear();
    for (std::size_t k = markedFrom; k < _dyingIndices.size(); ++k) {
        const std::uint32_t dying = _dyingIndices[k];
        for (std::size_t o = std::lower_bound(pairs, pairs + count, PairFinder::IndexPair{dying, 0}) - pairs;
             o < count && pairs[o].first == dying; ++o)
            _endedAt.push_back(static_cast<std::uint32_t>(o));
    }
    const std::uint8_t* mark = _dyingMark.data();
    for (std::size_t o = 0; o < count; ++o)
        if (mark[pairs[o].second]) [[unlikely]]
            _endedAt.push_back(static_cast<std::uint32_t>(o));
    // In contact order, each once (both sides may be dying).
    std::sort(_endedAt.begin(), _endedAt.end());
    _endedAt.erase(std::unique(_endedAt.begin(), _endedAt.end()), _endedAt.end());
    for (const std::uint32_t o : _endedAt) {
        if (flags[o] & kEnded)
            continue;
        if (flags[o] & kEntered)
            _ended.push_back({pairs[o].first, pairs[o].second, flags[o]});
        flags[o] = kEnded;
        _endedSinceMerge = true;
    }
}

void Physics2D::QueryArea(const Shape& area, std::uint32_t layerMask, std::optional<Vec2> point) {
    if (!_queryValid || _queryMoves != Transform::MoveCount()) {
        _queryShapes.clear();
        _queryOwners.clear();
        for (const Record& r : _records) {
            Collider* c = r.side.collider;
            Shape shape;
            if (c && c->WorldShape(shape)) {
                _queryShapes.push_back(shape);
                _queryOwners.push_back(c);
            }
        }
        _queryFinder.Index(_queryShapes);
        _queryMoves = Transform::MoveCount();
        _queryValid = true;
    }
    _queryFinder.Candidates(area, layerMask, _candidates);
    _hits.clear();
    for (std::uint32_t k : _candidates) {
        // Layers and shapes are as indexed (a change would have moved the count); taking part is read now.
        const bool meets = point ? Contains(_queryShapes[k], *point) : Overlaps(area, _queryShapes[k]);
        if (meets && _queryOwners[k]->Participates())
            _hits.push_back(_queryOwners[k]);
    }
}

std::vector<Collider*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
    struct Hit {
        float z;
        std::uint64_t number;
        Collider* collider;
    };
    std::vector<Hit> hits;
    QueryArea(Shape::Box(point, {0, 0}), layerMask, point);
    for (Collider* c : _hits)
        hits.push_back({c->Owner().GetTransform().Position().z, c->CreationNumber(), c});
    std::sort(hits.begin(), hits.end(),
              [](const Hit& a, const Hit& b) { return a.z != b.z ? a.z < b.z : a.number < b.number; });
    std::vector<Collider*> result;
    result.reserve(hits.size());
    for (const Hit& h : hits)
        result.push_back(h.collider);
    return result;
}

std::vector<Collider*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, std::uint32_t layerMask) {
    if (!(radius > 0) || !std::isfinite(radius))
        return {};
    const Shape area = Shape::Circle(centre, radius);
    QueryArea(area, layerMask);
    return _hits;
}

std::vector<Collider*> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 half, std::uint32_t layerMask) {
    if (!(half.x > 0) || !(half.y > 0) || !std::isfinite(half.x) || !std::isfinite(half.y))
        return {};
    const Shape area = Shape::Box(centre, half);
    QueryArea(area, layerMask);
    return _hits;
}

Collider* Physics2D::Nearest(Vec2 point, float range, std::uint32_t layerMask) {
    Collider* best = nullptr;
    float bestDistance2 = 0;
    for (Collider* c : OverlapCircleAll(point, range, layerMask)) {
        Shape shape;
        c->WorldShape(shape);
        const float dx = shape.centre.x - point.x, dy = shape.centre.y - point.y;
        const float distance2 = dx * dx + dy * dy;
        if (!best || distance2 < bestDistance2) { // creation order: the first of equals stays
            best = c;
            bestDistance2 = distance2;
        }
    }
    return best;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> Physics2D::CurrentPairs() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
    pairs.reserve(_pairs.size());
    for (std::size_t o = 0; o < _pairs.size(); ++o)
        if (!(_flags[o] & kEnded))
            pairs.emplace_back(_sides[_pairs[o].first].number, _sides[_pairs[o].second].number);
    return pairs;
}

} // namespace engine
