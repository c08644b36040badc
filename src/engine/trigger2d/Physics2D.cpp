#include "engine/trigger2d/Physics2D.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "engine/trigger2d/Collider.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Counts a dispatch in progress; memory freed meanwhile (a flush run from inside a callback) is remembered
// until the outermost dispatch ends.
class DispatchScope {
public:
    DispatchScope(int& depth, std::vector<const Collider*>& freed) : _depth(depth), _freed(freed) {
        ++_depth;
    }
    ~DispatchScope() {
        if (--_depth == 0)
            _freed.clear();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& _depth;
    std::vector<const Collider*>& _freed;
};

} // namespace

Physics2D::~Physics2D() {
    for (Collider* c : _colliders)
        c->_physics = nullptr;
}

Physics2D& Physics2D::Of(Engine& engine) {
    if (auto* physics = engine.FindSystem<Physics2D>())
        return *physics;
    return engine.AddSystem<Physics2D>(FramePhase::Triggers);
}

bool Physics2D::KeyLess(const Contact& a, const Contact& b) {
    return std::tie(a.low.number, a.high.number, a.low.life, a.low.session, a.high.life, a.high.session) <
           std::tie(b.low.number, b.high.number, b.low.life, b.low.session, b.high.life, b.high.session);
}

bool Physics2D::ByCreation(const Collider* a, const Collider* b) {
    return a->CreationNumber() < b->CreationNumber();
}

bool Physics2D::SameKey(const Contact& a, const Contact& b) {
    return !KeyLess(a, b) && !KeyLess(b, a);
}

void Physics2D::Register(Collider& collider) {
    if (collider._physics)
        return;
    collider._physics = this;
    // Kept in creation order, so the pass's pairs come out in contact order.
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), &collider, ByCreation);
    _colliders.insert(at, &collider);
}

void Physics2D::Unregister(Collider& collider) {
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), &collider, ByCreation);
    if (at != _colliders.end() && *at == &collider)
        _colliders.erase(at);
    collider._physics = nullptr;
    if (!collider._flushed) // freed without the destroy flush (a scene torn down directly): drop silently
        std::erase_if(_contacts, [&](const Contact& c) {
            return c.low.collider == &collider || c.high.collider == &collider;
        });
    if (_dispatchDepth > 0)
        _freedDuringDispatch.push_back(&collider);
}

Physics2D::Side Physics2D::SideOf(Collider& collider) const {
    Side side;
    side.collider = &collider;
    side.number = collider.CreationNumber();
    side.life = collider.Owner().PoolGeneration();
    side.session = collider._session;
    return side;
}

bool Physics2D::Readable(const Collider* collider) const {
    return _freedDuringDispatch.empty() || std::find(_freedDuringDispatch.begin(), _freedDuringDispatch.end(),
                                                     collider) == _freedDuringDispatch.end();
}

bool Physics2D::Present(const Side& side) const {
    if (!Readable(side.collider))
        return false;
    const Collider& c = *side.collider;
    return c.Participates() && c.Owner().PoolGeneration() == side.life && c._session == side.session;
}

void Physics2D::Run(Engine&) {
    _shapes.clear();
    _shapeOwners.clear();
    for (Collider* c : _colliders) {
        Shape shape;
        if (c->Participates() && c->WorldShape(shape)) {
            _shapes.push_back(shape);
            _shapeOwners.push_back(c);
        }
    }
    if (_search == PairSearch::Grid)
        _finder.Find(_shapes, _matrix, _found);
    else
        PairFinder::FindAllPairs(_shapes, _matrix, _found);

    // Shapes are in creation order and both searches sort their pairs by index, so the pairs come sorted by
    // (lower, higher) creation number.
    _next.clear();
    for (auto [i, j] : _found)
        _next.push_back({SideOf(*_shapeOwners[i]), SideOf(*_shapeOwners[j])});

    // Ended pairs, begun pairs; continuing pairs keep what was delivered.
    _exits.clear();
    _enters.clear();
    std::size_t o = 0, n = 0;
    while (o < _contacts.size() || n < _next.size()) {
        if (n == _next.size() || (o < _contacts.size() && KeyLess(_contacts[o], _next[n]))) {
            _exits.push_back(_contacts[o++]);
        } else if (o == _contacts.size() || KeyLess(_next[n], _contacts[o])) {
            _enters.push_back(_next[n++]);
        } else {
            _next[n].low.entered = _contacts[o].low.entered;
            _next[n].high.entered = _contacts[o].high.entered;
            ++o;
            ++n;
        }
    }
    _contacts.swap(_next);

    DispatchScope scope(_dispatchDepth, _freedDuringDispatch);
    for (const Contact& c : _exits)
        DeliverExit(c);
    for (const Contact& c : _enters)
        DeliverEnter(c);
}

void Physics2D::DeliverExit(const Contact& contact) {
    // Only a side that entered and is still taking part hears the exit; the side that left gets nothing.
    if (contact.low.entered && Present(contact.low))
        CallReceivers(contact.low, contact.high, false);
    if (contact.high.entered && Present(contact.high))
        CallReceivers(contact.high, contact.low, false);
}

void Physics2D::DeliverEnter(const Contact& contact) {
    if (!Present(contact.low) || !Present(contact.high))
        return;
    MarkEntered(contact, true);
    CallReceivers(contact.low, contact.high, true);
    if (!Present(contact.low) || !Present(contact.high))
        return; // a callback removed one side: the other side's enter is not delivered
    MarkEntered(contact, false);
    CallReceivers(contact.high, contact.low, true);
}

void Physics2D::MarkEntered(const Contact& contact, bool low) {
    auto it = std::lower_bound(_contacts.begin(), _contacts.end(), contact, KeyLess);
    if (it == _contacts.end() || !SameKey(*it, contact))
        return; // ended meanwhile by a flush
    (low ? it->low : it->high).entered = true;
}

void Physics2D::CallReceivers(const Side& me, const Side& them, bool enter) {
    if (!Readable(me.collider) || !Readable(them.collider))
        return;
    // The shape's own object first, then its parents upward; a snapshot, checked again at each call. The
    // snapshot sits on top of a buffer shared with the dispatches that callbacks start (a flush's exits).
    const std::size_t base = _receivers.size();
    for (GameObject* o = &me.collider->Owner(); o; o = o->Parent())
        for (const auto& c : o->Components())
            _receivers.emplace_back(c.get());
    struct Unwind {
        std::vector<Handle<Component>>& receivers;
        std::size_t base;
        ~Unwind() { receivers.resize(base); }
    } unwind{_receivers, base};
    for (std::size_t k = base; k < _receivers.size(); ++k) {
        Component* receiver = _receivers[k].Get();
        if (!receiver || !receiver->IsActiveAndEnabled())
            continue;
        if (!Readable(them.collider))
            return;
        if (enter) {
            if (!Present(me) || !Present(them))
                return; // one side was removed by an earlier callback
            ComponentHooks::OnTriggerEnter(*receiver, *them.collider);
        } else {
            ComponentHooks::OnTriggerExit(*receiver, *them.collider);
        }
    }
}

void Physics2D::BeforeFree(const std::vector<GameObject*>& dying) {
    std::vector<const GameObject*> sorted;
    sorted.reserve(dying.size());
    for (GameObject* o : dying) {
        sorted.push_back(o);
        for (const auto& c : o->Components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->_physics == this)
                collider->_flushed = true;
    }
    if (_contacts.empty())
        return;
    std::sort(sorted.begin(), sorted.end());
    auto isDying = [&](const Side& s) {
        return std::binary_search(sorted.begin(), sorted.end(), &s.collider->Owner());
    };

    std::vector<Contact> ended;
    std::erase_if(_contacts, [&](const Contact& c) {
        if (!isDying(c.low) && !isDying(c.high))
            return false;
        ended.push_back(c);
        return true;
    });

    DispatchScope scope(_dispatchDepth, _freedDuringDispatch);
    for (const Contact& c : ended) {
        // A dying side is not present (it is destroyed), so only live partners hear the exit.
        DeliverExit(c);
    }
}

std::vector<Collider*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t layerMask) const {
    struct Hit {
        float z;
        std::uint64_t number;
        Collider* collider;
    };
    std::vector<Hit> hits;
    for (Collider* c : _colliders) {
        int layer = c->Layer();
        if (layer < 0 || layer >= Layers::Count || ((layerMask >> layer) & 1u) == 0 || !c->Participates())
            continue;
        Shape shape;
        if (c->WorldShape(shape) && Contains(shape, point))
            hits.push_back({c->Owner().GetTransform().Position().z, c->CreationNumber(), c});
    }
    std::sort(hits.begin(), hits.end(),
              [](const Hit& a, const Hit& b) { return a.z != b.z ? a.z < b.z : a.number < b.number; });
    std::vector<Collider*> result;
    result.reserve(hits.size());
    for (const Hit& h : hits)
        result.push_back(h.collider);
    return result;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> Physics2D::CurrentPairs() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
    pairs.reserve(_contacts.size());
    for (const Contact& c : _contacts)
        pairs.emplace_back(c.low.number, c.high.number);
    return pairs;
}

} // namespace engine
