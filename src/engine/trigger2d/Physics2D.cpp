#include "engine/trigger2d/Physics2D.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Collider.h"

#include <algorithm>
#include <cmath>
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
        if (r.collider)
            r.collider->_physics = nullptr;
}

Physics2D& Physics2D::Of(Engine& engine) {
    if (auto* physics = engine.FindSystem<Physics2D>())
        return *physics;
    return engine.AddSystem<Physics2D>(FramePhase::Triggers);
}

bool Physics2D::PairLess(const Contact& a, const Contact& b) {
    return a.low != b.low ? a.low < b.low : a.high < b.high;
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
    record.collider = &collider;
    record.owner = &collider.Owner();
    record.number = collider.CreationNumber();
    // Kept in creation order, so the pass's pairs come out in contact order. Creation numbers only grow, so
    // the newest collider is appended; one woken late goes in its place and moves the later indices.
    if (_records.empty() || _records.back().number < record.number) {
        collider._record = static_cast<std::uint32_t>(_records.size());
        _records.push_back(record);
        return;
    }
    auto at = std::lower_bound(_records.begin(), _records.end(), record.number,
                               [](const Record& r, std::uint64_t n) { return r.number < n; });
    at = _records.insert(at, record);
    for (auto it = at; it != _records.end(); ++it)
        if (it->collider)
            it->collider->_record = static_cast<std::uint32_t>(it - _records.begin());
}

void Physics2D::Unregister(Collider& collider) {
    if (Record* r = RecordOf(collider)) {
        Record empty;
        empty.number = r->number; // keeps its place in the order
        *r = empty;
        ++_emptyRecords;
    }
    collider._physics = nullptr;
    Transform::NoteMove();
    _queryValid = false;    // it holds this collider
    if (!collider._flushed) // freed without the destroy flush (a scene torn down directly): drop silently
        std::erase_if(_contacts, [&](const Contact& c) {
            return _sides[c.low].collider == &collider || _sides[c.high].collider == &collider;
        });
    if (_dispatchDepth > 0) {
        _freedDuringDispatch.push_back(&collider);
        if (!collider._flushed)
            _teardownDuringDispatch = true; // other objects' memory goes without a flush: call nothing more
    }
}

Physics2D::Record* Physics2D::RecordOf(const Collider& collider) {
    const std::uint32_t at = collider._record;
    return at < _records.size() && _records[at].collider == &collider ? &_records[at] : nullptr;
}

void Physics2D::CompactRecords() {
    std::size_t to = 0;
    for (std::size_t from = 0; from < _records.size(); ++from) {
        Record& r = _records[from];
        if (!r.collider)
            continue;
        if (to != from) {
            _records[to] = r;
            r.collider->_record = static_cast<std::uint32_t>(to);
        }
        ++to;
    }
    _records.resize(to);
    _emptyRecords = 0;
}

void Physics2D::Reshaped(const Collider& collider) {
    if (Record* r = RecordOf(collider))
        r->current = false;
}

bool Physics2D::Readable(const Collider* collider) const {
    return _freedDuringDispatch.empty() || std::find(_freedDuringDispatch.begin(), _freedDuringDispatch.end(),
                                                     collider) == _freedDuringDispatch.end();
}

bool Physics2D::Present(const Side& side) const {
    if (!Readable(side.collider))
        return false;
    const Collider& c = *side.collider;
    return c._session == side.session && TakesPart(c) && c.Owner().PoolGeneration() == side.life;
}

void Physics2D::Run(Engine&) {
    // The previous pass's shapes stay readable for its contacts' exits.
    _lastSides.swap(_sides);
    _shapes.clear();
    _sides.clear();
    ++_pass;
    _nowIndex.assign(_lastSides.size(), kGone);
    // Empty records cost a skip each; the compaction moves every record after the first empty one.
    if (_emptyRecords > 0 && _emptyRecords * 8 >= _records.size())
        CompactRecords();
    const std::uint64_t parents = Transform::ParentChangeCount();
    const bool parentsSame = parents == _parentChanges;
    _parentChanges = parents;
    const std::size_t count = _records.size();
    // The life tokens first, in a loop of their own: their states lie about the heap, and a short loop
    // has many of them read at once.
    _kept.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Record& r = _records[k];
        _kept[k] = r.current && parentsSame && r.active.Alive() && r.life.Alive() ? 1 : 0;
    }
    for (std::size_t k = 0; k < count; ++k) {
        Record& r = _records[k];
        if (!r.collider)
            continue;
        Shape& shape = _shapes.emplace_back(); // built in place: no copy read back from the stack
        if (Sweep(r, _kept[k] ? ShapeAt(r, shape) : ReadAll(r, shape), shape)) {
            const auto now = static_cast<std::uint32_t>(_sides.size());
            const Side side{r.collider, r.number, r.poolLife, r.session};
            // The same shape as in the previous pass when gathered there in the same pool life and session.
            if (r.pass == _pass - 1 && r.passIndex < _lastSides.size() &&
                _lastSides[r.passIndex].life == side.life && _lastSides[r.passIndex].session == side.session)
                _nowIndex[r.passIndex] = now;
            r.pass = _pass;
            r.passIndex = now;
            _sides.push_back(side);
        } else {
            _shapes.pop_back();
        }
    }
    if (_search == PairSearch::Grid)
        _finder.Find(_shapes, _matrix, _found);
    else
        PairFinder::FindAllPairs(_shapes, _matrix, _found);
    Merge();

    DispatchScope scope(*this);
    for (const Contact& c : _exits)
        DeliverExit(_lastSides[c.low], _lastSides[c.high], c);
    for (const Enter& e : _enters)
        DeliverEnter(e);
}

void Physics2D::Merge() {
    // Shapes are in creation order and both searches sort their pairs by index, so the pairs come sorted by
    // (lower, higher) creation number. The contacts are too, by the previous pass's indices; those of shapes
    // still there map in order onto this pass's. Ended pairs, begun pairs; continuing pairs keep what was
    // delivered. Pairs compare as one number, (lower << 32) | higher; 0 (no pair has it) marks a contact of
    // a shape that is gone.
    const std::size_t count = _contacts.size();
    _mapped.resize(count);
    // A contact ended by a flush maps to 0 too: its exits went out then. Only contacts with an entered side
    // are kept as exits (an exit goes to the sides that entered).
    for (std::size_t o = 0; o < count; ++o) {
        const Contact& c = _contacts[o];
        const std::uint32_t low = _nowIndex[c.low], high = _nowIndex[c.high];
        _mapped[o] = low == kGone || high == kGone || c.ended ? 0 : (std::uint64_t{low} << 32) | high;
    }
    _next.clear();
    _exits.clear();
    _enters.clear();
    auto exit = [&](const Contact& c) {
        if (c.lowEntered || c.highEntered)
            _exits.push_back(c);
    };
    std::size_t o = 0;
    for (const auto& [i, j] : _found) {
        const std::uint64_t key = (std::uint64_t{i} << 32) | j;
        while (o < count && _mapped[o] < key)
            exit(_contacts[o++]);
        if (o < count && _mapped[o] == key) {
            const Contact& going = _contacts[o++];
            _next.push_back({i, j, going.lowEntered, going.highEntered});
        } else {
            _enters.push_back({{i, j}, _next.size()});
            _next.push_back({i, j});
        }
    }
    for (; o < count; ++o)
        exit(_contacts[o]);
    _contacts.swap(_next);
}

bool Physics2D::ShapeAt(const Record& r, Shape& shape) const {
    // As Collider::WorldShape, from the record and the transforms' mirrors.
    const Transform::Mirror& t = Transform::MirrorAt(r.mirror);
    Vec2 centre;
    Vec3 scale = t.scale;
    if (r.root && r.offset.x == 0 && r.offset.y == 0 && std::isfinite(scale.x) && std::isfinite(scale.y) &&
        std::isfinite(t.eulerZ)) {
        centre = {t.position.x, t.position.y};
    } else {
        Vec3 at;
        Transform::MirrorPointAndScale(r.mirror, {r.offset.x, r.offset.y, 0}, at, scale);
        centre = {at.x, at.y};
    }
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return false;
    if (!(r.box ? ScaledBox(shape, r.extent, centre, scale) : ScaledCircle(shape, r.extent.x, centre, scale)))
        return false;
    shape.layer = t.layer;
    return true;
}

bool Physics2D::ReadAll(Record& r, Shape& shape) {
    const Collider& c = *r.collider;
    const GameObject& owner = *r.owner;
    r.session = c._session;
    r.poolLife = owner.PoolGeneration();
    r.swept = c._swept;
    r.offset = c._offset;
    r.root = !owner.Parent();
    if (const auto* circle = ComponentCast<CircleCollider>(&c)) {
        r.box = false;
        r.extent = {circle->Radius(), 0};
    } else if (const auto* box = ComponentCast<BoxCollider>(&c)) {
        r.box = true;
        r.extent = box->Size();
    } else {
        r.current = false;
        return TakesPart(c) && c.WorldShape(shape);
    }
    r.current = TakesPart(c);
    if (!r.current)
        return false;
    r.active = owner.ActiveLife();
    r.life = owner.Life();
    // The mirrors of the transform and its parents, linked as the parents are now (any parent change makes
    // every record read again).
    r.mirror = owner.GetTransform().KeepMirror();
    std::uint32_t child = r.mirror;
    for (GameObject* p = owner.Parent(); p; p = p->Parent()) {
        const std::uint32_t slot = p->GetTransform().KeepMirror();
        Transform::LinkMirror(child, slot);
        child = slot;
    }
    return ShapeAt(r, shape);
}

bool Physics2D::Sweep(Record& r, bool taking, Shape& shape) {
    if (!r.swept)
        return taking;
    const bool wayGoesOn = r.wasAt && r.lastSession == r.session && r.lastLife == r.poolLife;
    r.wasAt = taking && shape.kind == Shape::Kind::Circle;
    if (!r.wasAt)
        return taking;
    const Vec2 from = r.lastCentre;
    r.lastCentre = shape.centre;
    r.lastSession = r.session;
    r.lastLife = r.poolLife;
    if (wayGoesOn && (from.x != shape.centre.x || from.y != shape.centre.y))
        shape = Shape::SweptCircle(from, shape.centre, shape.radius, shape.layer);
    return true;
}

void Physics2D::DeliverExit(const Side& low, const Side& high, const Contact& contact) {
    // Only a side that entered and is still taking part hears the exit; the side that left gets nothing.
    if (contact.lowEntered && Present(low))
        CallReceivers(low, high, false);
    if (contact.highEntered && Present(high))
        CallReceivers(high, low, false);
}

void Physics2D::DeliverEnter(const Enter& enter) {
    const Side& low = _sides[enter.contact.low];
    const Side& high = _sides[enter.contact.high];
    if (!Present(low) || !Present(high))
        return;
    MarkEntered(enter, true);
    // Only a callback can remove a side: with none called the sides stand as checked.
    if (CallReceivers(low, high, true) && (!Present(low) || !Present(high)))
        return; // a callback removed one side: the other side's enter is not delivered
    MarkEntered(enter, false);
    CallReceivers(high, low, true);
}

void Physics2D::MarkEntered(const Enter& enter, bool low) {
    // Where the pass put it, unless a flush has ended contacts since.
    // Flushes mark the contacts they end in place, so it stays where the pass put it.
    auto same = [&](const Contact& c) { return c.low == enter.contact.low && c.high == enter.contact.high; };
    auto it = _contacts.begin() + static_cast<std::ptrdiff_t>(std::min(enter.at, _contacts.size()));
    if (it == _contacts.end() || !same(*it)) {
        it = std::lower_bound(_contacts.begin(), _contacts.end(), enter.contact, PairLess);
        if (it == _contacts.end() || !same(*it))
            return;
    }
    if (!it->ended)
        (low ? it->lowEntered : it->highEntered) = true;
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
    for (GameObject* o = &me.collider->Owner(); o; o = o->Parent())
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
            ComponentHooks::OnTriggerEnter(*receiver, *them.collider);
        } else {
            called = true;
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
            const Record* r = RecordOf(*collider);
            if (r && r->pass == _pass && r->passIndex < _sides.size() &&
                _sides[r->passIndex].collider == collider && !_dyingMark[r->passIndex]) {
                _dyingMark[r->passIndex] = 1;
                _dyingIndices.push_back(r->passIndex);
            }
        }
    // Ended contacts stay in place, marked (the next pass drops them), so the scan moves nothing; only those
    // with an entered side have exits to deliver.
    const std::size_t endedFrom = _ended.size();
    if (_dyingIndices.size() > markedFrom) {
        const std::uint8_t* mark = _dyingMark.data();
        for (Contact& c : _contacts) {
            if (!(mark[c.low] | mark[c.high]) || c.ended) [[likely]]
                continue;
            if (c.lowEntered || c.highEntered)
                _ended.push_back(c);
            c.ended = true;
            c.lowEntered = c.highEntered = false;
        }
    }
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

void Physics2D::QueryArea(const Shape& area, std::uint32_t layerMask, std::optional<Vec2> point) {
    if (!_queryValid || _queryMoves != Transform::MoveCount()) {
        _queryShapes.clear();
        _queryOwners.clear();
        for (const Record& r : _records) {
            Collider* c = r.collider;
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
    pairs.reserve(_contacts.size());
    for (const Contact& c : _contacts)
        if (!c.ended)
            pairs.emplace_back(_sides[c.low].number, _sides[c.high].number);
    return pairs;
}

} // namespace engine
