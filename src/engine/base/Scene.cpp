#include "engine/base/Scene.h"

#include "engine/base/Component.h"
#include "engine/base/CopyBlock.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

// Component::IsActiveAndEnabled without the call: the walk asks it twice per component and frame.
bool ActiveAndEnabled(const Component& c) {
    return c.Enabled() && c.Owner().ActiveInHierarchy();
}

// The component classes (by class number) seen running the default Update: every object of such a class has
// no Update of its own (a class's Update is its most derived one's), so the walk would drop it at its first
// turn. Per thread, as engines are.
std::vector<bool>& IdleClasses() {
    thread_local std::vector<bool> idle;
    return idle;
}
bool IsIdleClass(std::uint16_t number) {
    const std::vector<bool>& idle = IdleClasses();
    return number != 0 && number < idle.size() && idle[number];
}
void NoteIdleClass(std::uint16_t number) {
    if (number == 0)
        return;
    std::vector<bool>& idle = IdleClasses();
    if (idle.size() <= number)
        idle.resize(number + 1u, false);
    idle[number] = true;
}

// Removes the first `most` elements of `list` matching pred, keeping the order; the elements after the last
// match are moved down without being tested.
template <class List, class Pred> void EraseFirst(List& list, std::size_t most, Pred pred) {
    auto out = list.begin();
    auto in = list.begin();
    const auto end = list.end();
    for (; in != end && most > 0; ++in) {
        if (pred(*in)) {
            --most;
            continue;
        }
        if (out != in)
            *out = std::move(*in);
        ++out;
    }
    if (out == in)
        return; // nothing matched
    out = std::move(in, end, out);
    list.erase(out, list.end());
}

// The flagged objects deepest first; among equals, creation order (ids increase with creation). Each is
// sorted by one key, depth above id, so the sort compares numbers and reads no object; a list already in that
// order (objects flagged one by one, each without children) is not sorted at all.
void SortDying(const std::vector<GameObject*>& flagged,
               std::vector<std::pair<std::uint64_t, GameObject*>>& byDepth, std::vector<GameObject*>& dying) {
    dying.clear();
    byDepth.clear();
    if (flagged.empty())
        return;
    bool ordered = true;
    for (GameObject* o : flagged) {
        std::uint32_t depth = 0;
        for (const GameObject* p = o->Parent(); p; p = p->Parent())
            ++depth;
        const std::uint64_t key = (std::uint64_t(~depth) << 32) | o->Id();
        ordered = ordered && (byDepth.empty() || byDepth.back().first < key);
        byDepth.emplace_back(key, o);
    }
    if (!ordered)
        std::sort(byDepth.begin(), byDepth.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    dying.reserve(byDepth.size());
    for (auto& [key, o] : byDepth)
        dying.push_back(o);
}

} // namespace

bool Scene::UpdatesBefore(const Component* a, const Component* b) {
    return a->_updateOrder != b->_updateOrder ? a->_updateOrder < b->_updateOrder
                                              : a->_creation < b->_creation;
}

Scene::Scene(std::string name, Engine* engine) : _name(std::move(name)), _engine(engine) {}

Scene::~Scene() {
    _life.End();
    // Objects may point at each other (parent, children); drop components first, then objects.
    CloseObjectGaps();
    for (auto& o : _objects) {
        o->_existence.End();
        o->_poolLife.End();
        o->_activation.End();
    }
    for (auto& o : _objects)
        o->_components.clear();
    _objects.clear();
    FreeSpareBlocks();
}

void Scene::ThrowNoEngine() const {
    throw std::logic_error("scene '" + _name + "' is a template store and has no engine");
}

void Scene::ObjectDelete::operator()(GameObject* o) const noexcept {
    if (o->_copyBlockOffset == 0) {
        delete o;
        return;
    }
    detail::CopyBlock* block = detail::CopyBlock::At(o, o->_copyBlockOffset);
    Scene& scene = o->_scene;
    o->~GameObject();
    block->EndPart(o, sizeof(GameObject));
    scene.LetGoBlock(block);
}

detail::CopyBlock* Scene::NewBlock(std::size_t bytes, ObjectId source) {
    for (SpareBlocks& spare : _spareBlocks) {
        if (spare.room != bytes)
            continue;
        if (spare.blocks.empty())
            break;
        detail::CopyBlock* block = spare.blocks.back();
        spare.blocks.pop_back();
        block->Reuse(source);
        return block;
    }
    return detail::CopyBlock::Make(bytes, source);
}

void Scene::LetGoBlock(detail::CopyBlock* block) noexcept {
    if (!block->Drop())
        return;
    // A burst of a wave's bullets ends hundreds of one room at once; at most 512 KiB are kept per room.
    const std::size_t most =
        std::clamp<std::size_t>((std::size_t{512} << 10) / block->Room(), 16, kKeptBlocksPerRoom);
    for (SpareBlocks& spare : _spareBlocks) {
        if (spare.room != block->Room())
            continue;
        if (spare.blocks.size() >= most) {
            block->Free();
        } else {
            block->Park();
            spare.blocks.push_back(block); // room reserved when the list was made
        }
        return;
    }
    if (_spareBlocks.size() >= kKeptBlockRooms) {
        block->Free();
        return;
    }
    try {
        SpareBlocks spare{block->Room(), {}};
        spare.blocks.reserve(most);
        _spareBlocks.push_back(std::move(spare));
    } catch (...) {
        block->Free();
        return;
    }
    block->Park();
    _spareBlocks.back().blocks.push_back(block);
}

void Scene::FreeSpareBlocks() noexcept {
    for (SpareBlocks& spare : _spareBlocks)
        for (detail::CopyBlock* block : spare.blocks)
            block->Free();
    _spareBlocks.clear();
}

GameObject& Scene::CreateRaw(std::string name, GameObject* parent, bool building, detail::CopyBlock* block) {
    if (parent && &parent->_scene != this)
        throw std::logic_error("Create of '" + name + "' under an object of another scene");
    if (parent && parent->_destroyed)
        throw std::logic_error("Create of '" + name + "' under destroyed object '" + parent->_name + "'");
    OwnedObject owned;
    if (void* room = block ? block->Take(sizeof(GameObject)) : nullptr) {
        owned.reset(::new (room) GameObject(GameObject::Key{}, *this, std::move(name)));
        owned->_copyBlockOffset = block->OffsetOf(room);
        block->Retain();
    } else {
        owned.reset(new GameObject(GameObject::Key{}, *this, std::move(name)));
    }
    GameObject& o = *owned;
    o._building = building;
    o._parent = parent;
    o._activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    o._parentActive = o._activeInHierarchy;
    if (parent) {
        parent->_children.push_back(&o);
        parent->NoteChildAdded();
    } else {
        _roots.push_back(&o);
    }
    _objectIds.push_back(o._id);
    _objects.push_back(std::move(owned));
    return o;
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
    return CreateRaw(std::move(name), parent, false);
}

void Scene::Register(Component& component) {
    _pending.push_back(&component);
}

void Scene::Destroy(GameObject& object) {
    if (&object._scene != this) {
        object._scene.Destroy(object);
        return;
    }
    object.FlagDestroyed();
}

void Scene::DestroyAll() {
    for (GameObject* root : std::vector<GameObject*>(_roots))
        root->FlagDestroyed();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> live;
    for (GameObject* r : _roots)
        if (!r->_destroyed)
            live.push_back(r);
    return live;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : _roots) {
        if (r->_destroyed || r->_name != first)
            continue;
        return slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

int Scene::ObjectCount() const {
    return static_cast<int>(
        std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o && !o->_destroyed; }));
}

void Scene::RunStartAndUpdate() {
    StartPending();
    // The components active when the walk begins update in (UpdateOrder, creation) order; one deactivated
    // or destroyed meanwhile is skipped at its turn, one activated meanwhile waits for the next frame (its
    // first change in this walk noted the state it began with).
    if (++_walkSerial == 0)
        _walkSerial = 1;
    _walkNow = _walkSerial;
    // The first place that stopped updating: the list is compacted from there (the ones that stop are mostly
    // the newest, near the end of their order).
    std::size_t firstDrop = _updateList.size();
    ++_walking;
    for (std::size_t k = 0; k < _updateList.size(); ++k) {
        Component* c = _updateList[k];
        if (!c || !ActiveAndEnabled(*c) || (c->_walkStamp == _walkNow && !c->_eligibleAtWalk))
            continue;
        ComponentHooks::Update(*c);
        Component* after = _updateList[k]; // null when the hook's flush freed it
        if (after && !after->_updates) {
            NoteIdleClass(after->_typeNumber);
            firstDrop = std::min(firstDrop, k);
        }
    }
    --_walking;
    _walkNow = 0;
    if (_freedWhileWalking) {
        firstDrop = 0; // a flush run from a hook left nulls anywhere
        _freedWhileWalking = false;
    }
    if (firstDrop < _updateList.size()) {
        const auto from = _updateList.begin() + static_cast<std::ptrdiff_t>(firstDrop);
        _updateList.erase(
            std::remove_if(from, _updateList.end(), [](const Component* c) { return !c || !c->_updates; }),
            _updateList.end());
    }
}

void Scene::NoteChangeInWalk(Component& component, bool was) {
    if (_walkNow == 0 || component._walkStamp == _walkNow)
        return;
    component._walkStamp = _walkNow;
    component._eligibleAtWalk = was;
}

void Scene::Wake(Component& component) {
    component._parked = false;
    if (!_passing) {
        _woken.push_back(&component);
        return;
    }
    // During a pass: still ahead of the visit, it is visited at its creation place in this pass (as the
    // candidates registered before the pass are); behind it, it waits for the next pass.
    if (component._creation < _passAt) {
        _wokenLater.push_back(&component);
        return;
    }
    auto byCreation = [](const Component* a, const Component* b) { return a->_creation < b->_creation; };
    const auto from = _woken.begin() + static_cast<std::ptrdiff_t>(_wokenNext);
    _woken.insert(std::upper_bound(from, _woken.end(), &component, byCreation), &component);
}

void Scene::StartPending() {
    if (_pending.empty() && _woken.empty())
        return;
    auto byCreation = [](const Component* a, const Component* b) { return a->_creation < b->_creation; };
    // Woken outside a pass in any order (freed ones left as null by a flush run from a hook).
    std::erase(_woken, nullptr);
    std::sort(_woken.begin(), _woken.end(), byCreation);
    // Components registered during the pass wait for the next frame.
    const std::size_t count = _pending.size();
    _joining.clear();
    _passing = true;
    _wokenNext = 0;
    ++_walking;
    std::size_t next = 0;
    for (;;) {
        // The next candidate in creation order of the two lists (freed ones are null).
        while (next < count && !_pending[next])
            ++next;
        while (_wokenNext < _woken.size() && !_woken[_wokenNext])
            ++_wokenNext;
        const bool pendingLeft = next < count, wokenLeft = _wokenNext < _woken.size();
        if (!pendingLeft && !wokenLeft)
            break;
        Component* c = nullptr;
        if (pendingLeft && (!wokenLeft || _pending[next]->_creation < _woken[_wokenNext]->_creation))
            c = _pending[next++];
        else
            c = _woken[_wokenNext++];
        _passAt = c->_creation;
        if (c->_started)
            continue;
        if (c->_awoken && ActiveAndEnabled(*c)) {
            _joining.push_back(c);
            ComponentHooks::Start(*c);
        } else {
            c->_parked = true;
        }
    }
    --_walking;
    _passing = false;
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(count));
    _woken.clear();
    _woken.swap(_wokenLater);
    JoinUpdateList();
}

void Scene::JoinUpdateList() {
    // The started ones join the update list, kept sorted by (UpdateOrder read once, creation). One of a class
    // known to have no Update of its own runs that default at once (it only marks the component as one that
    // never updates), as its first turn in the walk would, and does not join.
    std::erase_if(_joining, [](Component* c) {
        if (!c)
            return true;
        if (!IsIdleClass(c->_typeNumber))
            return false;
        ComponentHooks::Update(*c);
        return !c->_updates;
    });
    if (_joining.empty())
        return;
    for (Component* c : _joining)
        c->_updateOrder = c->UpdateOrder();
    const auto before = &Scene::UpdatesBefore;
    if (!std::is_sorted(_joining.begin(), _joining.end(), before))
        std::sort(_joining.begin(), _joining.end(), before);
    if (_freedWhileWalking) // a flush run from a Start hook left nulls in the list
        std::erase(_updateList, nullptr);
    // The listed ones before the first joiner's place stay where they are (the joiners are mostly the newest
    // of their order, near the end): only the rest of the list is merged with them.
    const auto from = std::upper_bound(_updateList.begin(), _updateList.end(), _joining.front(), before);
    _walkList.assign(from, _updateList.end());
    const std::size_t kept = static_cast<std::size_t>(from - _updateList.begin());
    _updateList.resize(kept + _walkList.size() + _joining.size());
    std::merge(_walkList.begin(), _walkList.end(), _joining.begin(), _joining.end(),
               _updateList.begin() + static_cast<std::ptrdiff_t>(kept), before);
}

std::vector<GameObject*> Scene::CollectDying() const {
    std::vector<GameObject*> dying;
    std::vector<std::pair<std::uint64_t, GameObject*>> byDepth;
    SortDying(_flagged, byDepth, dying);
    return dying;
}

void Scene::CollectDying(std::vector<GameObject*>& dying) {
    // The scratch is taken out while used: a nested flush gets its own.
    std::vector<std::pair<std::uint64_t, GameObject*>> byDepth = std::move(_byDepth);
    SortDying(_flagged, byDepth, dying);
    _byDepth = std::move(byDepth);
}

void Scene::CloseObjectGaps() {
    if (_objectGaps == 0)
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (!_objects[i])
            continue;
        _objects[kept] = std::move(_objects[i]);
        _objectIds[kept] = _objectIds[i];
        ++kept;
    }
    _objects.resize(kept);
    _objectIds.resize(kept);
    _objectGaps = 0;
}

void Scene::FreeDying(const std::vector<GameObject*>& dying) {
    if (dying.empty())
        return;
    for (GameObject* o : dying)
        o->_freeing = true;
    if (_engine) {
        for (GameObject* o : dying) {
            for (auto& c : o->_components) {
                if (!c->_awoken)
                    continue;
                ComponentHooks::OnDisable(*c); // only if its OnEnable ran
                ComponentHooks::OnDestroy(*c);
            }
        }
    }
    UnlinkDying(dying);
    ForgetDyingComponents(dying);
    std::erase_if(_flagged, [](const GameObject* o) { return o->_freeing; });
    FreeObjects(dying);
}

namespace {
// A set of addresses that may answer "maybe" for one not in it, never "no" for one in it: 4096 bits, one per
// hash of an address (a frame's dozen dying children leave a live sibling a chance of a few in a thousand).
class AddressFilter {
public:
    void Add(const void* at) {
        const unsigned bit = Bit(at);
        _words[bit >> 6] |= std::uint64_t(1) << (bit & 63);
    }
    bool MayHold(const void* at) const {
        const unsigned bit = Bit(at);
        return (_words[bit >> 6] >> (bit & 63)) & 1;
    }

private:
    static unsigned Bit(const void* at) {
        return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(at) * 0x9E3779B97F4A7C15ull) >> 52);
    }
    std::array<std::uint64_t, 64> _words{};
};
} // namespace

void Scene::UnlinkDying(const std::vector<GameObject*>& dying) {
    // From live parents and the root list, each pruned once. A list is read only up to its last dying entry
    // (the number of them is known): the live ones behind it are moved down unread, and bullets that expire
    // in the order they were fired sit at the front. A live sibling before it is read only when its address
    // passes the filter of the dying children (a few in a thousand).
    AddressFilter dyingChildren;
    _parents.clear();
    std::size_t dyingRoots = 0;
    for (GameObject* o : dying) {
        GameObject* parent = o->_parent;
        if (!parent) {
            ++dyingRoots;
        } else if (!parent->_freeing) {
            _parents.push_back(parent); // once per dying child
            dyingChildren.Add(o);
        }
    }
    auto isDyingChild = [&dyingChildren](const GameObject* o) {
        return dyingChildren.MayHold(o) && o->_freeing;
    };
    std::sort(_parents.begin(), _parents.end());
    for (std::size_t i = 0; i < _parents.size();) {
        std::size_t j = i + 1;
        while (j < _parents.size() && _parents[j] == _parents[i])
            ++j;
        EraseFirst(_parents[i]->_children, j - i, isDyingChild);
        i = j;
    }
    if (dyingRoots > 0)
        EraseFirst(_roots, dyingRoots, [](const GameObject* o) { return o->_freeing; });
}

void Scene::ForgetDyingComponents(const std::vector<GameObject*>& dying) {
    // During a walk (a flush run from a hook) the lists keep their length: freed entries become null.
    auto forget = [this](std::vector<Component*>& list) {
        if (_walking == 0) {
            std::erase_if(list, [](const Component* c) { return c && c->_owner->_freeing; });
            return;
        }
        for (Component*& c : list)
            if (c && c->_owner->_freeing)
                c = nullptr;
    };
    forget(_pending);
    forget(_woken);
    forget(_wokenLater);
    if (_walking > 0 || _freedWhileWalking || !ForgetUpdating(dying))
        forget(_updateList);
    if (_walking > 0) {
        forget(_joining);
        _freedWhileWalking = true;
    }
}

bool Scene::ForgetUpdating(const std::vector<GameObject*>& dying) {
    // Outside a walk the update list has no gaps and keeps its order: each dying component that updates is
    // found there by halving, so the live ones are not read, and the list closes from the first one found.
    // Many dying ones (a teardown) or one missing from its place (never expected) leave it to the full pass.
    if (dying.size() * 8 >= _updateList.size())
        return false;
    _forgotten.clear();
    for (const GameObject* o : dying) {
        for (const auto& owned : o->_components) {
            Component* c = owned.get();
            if (!c->_started || !c->_updates)
                continue;
            auto at = std::lower_bound(_updateList.begin(), _updateList.end(), c, &Scene::UpdatesBefore);
            if (at == _updateList.end() || *at != c)
                return false; // nothing changed yet
            _forgotten.push_back(static_cast<std::size_t>(at - _updateList.begin()));
        }
    }
    if (_forgotten.empty())
        return true;
    std::size_t first = _updateList.size();
    for (std::size_t at : _forgotten) {
        _updateList[at] = nullptr;
        first = std::min(first, at);
    }
    _updateList.erase(
        std::remove(_updateList.begin() + static_cast<std::ptrdiff_t>(first), _updateList.end(), nullptr),
        _updateList.end());
    return true;
}

namespace {
// The first of the sorted ids not below `id`, searched from `hint` outwards by doubling steps: the flush's
// dying objects come by id within each depth, often close together, so each costs a few reads near the one
// before rather than a search of the whole list.
std::vector<ObjectId>::const_iterator SearchFrom(const std::vector<ObjectId>& ids,
                                                 std::vector<ObjectId>::const_iterator hint, ObjectId id) {
    const auto first = ids.begin(), last = ids.end();
    std::size_t step = 1;
    if (hint != last && *hint < id) {
        auto low = hint + 1; // everything before it is below id
        while (step < static_cast<std::size_t>(last - low) &&
               *(low + static_cast<std::ptrdiff_t>(step - 1)) < id) {
            low += static_cast<std::ptrdiff_t>(step);
            step *= 2;
        }
        return std::lower_bound(
            low, low + static_cast<std::ptrdiff_t>(std::min(step, static_cast<std::size_t>(last - low))), id);
    }
    auto high = hint; // the answer is at or before it
    while (step <= static_cast<std::size_t>(high - first) &&
           !(*(high - static_cast<std::ptrdiff_t>(step)) < id)) {
        high -= static_cast<std::ptrdiff_t>(step);
        step *= 2;
    }
    const auto low =
        step <= static_cast<std::size_t>(high - first) ? high - static_cast<std::ptrdiff_t>(step) : first;
    return std::lower_bound(low, high, id);
}
} // namespace

void Scene::FreeObjects(const std::vector<GameObject*>& dying) {
    // Found by id (the ids run in creation order): the live objects are not read.
    std::vector<OwnedObject> freed = std::move(_freed);
    freed.clear();
    const std::vector<ObjectId>& ids = _objectIds;
    auto hint = ids.end();
    for (GameObject* o : dying) {
        const auto at = SearchFrom(ids, hint, o->_id);
        hint = at;
        const auto slot = static_cast<std::size_t>(at - ids.begin());
        if (at == ids.end() || *at != o->_id || !_objects[slot] || _objects[slot].get() != o)
            continue; // listed twice
        freed.push_back(std::move(_objects[slot]));
        ++_objectGaps;
    }
    // Gaps are closed once they are a quarter of the list: a walk over the live objects per many frees.
    if (_objectGaps > 64 && _objectGaps * 4 > _objects.size())
        CloseObjectGaps();
    for (auto& o : freed)
        o->_components.clear();
    freed.clear();
    _freed = std::move(freed);
}

std::size_t Scene::CopyRoom(const GameObject& source) {
    // The component classes' numbers are read beside the list for the first parts: the parts themselves are
    // not read. A class not cloned yet counts nothing: its part goes to the heap.
    std::size_t room = detail::CopyBlock::RoomFor(sizeof(GameObject));
    const std::size_t count = source._components.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = detail::ComponentCopySize(source.PartType(i));
        if (size > 0)
            room += detail::CopyBlock::RoomFor(size);
    }
    for (const GameObject* child : source._children)
        if (!child->_destroyed)
            room += CopyRoom(*child);
    return room;
}

detail::CopyBlock* Scene::BlockForCopy(const GameObject& source, const GameObject* parent) {
    // At most this much room is kept for later copies, in the copies of at most this many sources.
    constexpr std::size_t kMostSlack = 4096, kMostSlackSources = 64;
    const std::size_t room = CopyRoom(source);
    if (parent && parent->_copyBlockOffset != 0 && &parent->_scene == this) {
        detail::CopyBlock* host =
            detail::CopyBlock::At(const_cast<GameObject*>(parent), parent->_copyBlockOffset);
        if (host->Left() >= room) {
            host->Retain();
            return host;
        }
        if (room <= kMostSlack) {
            auto at = std::find_if(_copySlack.begin(), _copySlack.end(),
                                   [&](const auto& e) { return e.first == host->Source(); });
            if (at != _copySlack.end())
                at->second = std::max(at->second, static_cast<std::uint32_t>(room));
            else if (_copySlack.size() < kMostSlackSources)
                _copySlack.emplace_back(host->Source(), static_cast<std::uint32_t>(room));
        }
    }
    std::size_t slack = 0;
    for (const auto& [id, bytes] : _copySlack)
        if (id == source._id)
            slack = bytes;
    return NewBlock(room + slack, source._id);
}

GameObject& Scene::CopyTree(const GameObject& source, GameObject* parent, ReferenceMap& map,
                            std::vector<GameObject*>& made, detail::CopyBlock* block) {
    // Counted first: the copy may be placed under the source itself (children are only appended meanwhile).
    const std::size_t children = source._children.size();
    GameObject& copy = CreateRaw(source._name, parent, true, block);
    // Its components clone into the block only when the object lies there (they end before it does).
    const detail::CopyBlock::Scope placing(copy._copyBlockOffset != 0 ? block : nullptr);
    made.push_back(&copy);
    map.Add(source, copy);
    copy._tag = source._tag;
    copy._layer = source._layer;
    copy._activeSelf = source._activeSelf;
    copy._transform.CopyLocalFrom(source._transform);
    copy._components.reserve(source._components.size());
    for (const auto& c : source._components) {
        std::unique_ptr<Component> clone = c->Clone();
        if (!clone)
            throw std::logic_error("component " + c->TypeName() + " on '" + source._name + "' gave no copy");
        Component& ref = *clone;
        copy.Attach(std::move(clone));
        map.Add(*c, ref);
    }
    if (children > 0)
        copy._children.reserve(children);
    for (std::size_t i = 0; i < children; ++i) {
        const GameObject* child = source._children[i];
        if (!child->_destroyed)
            CopyTree(*child, &copy, map, made, block);
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& source, GameObject* parent) {
    return InstantiateImpl(source, parent, nullptr, 0);
}

GameObject& Scene::Instantiate(const GameObject& source, GameObject* parent, Vec3 worldPosition,
                               float rotationZ) {
    return InstantiateImpl(source, parent, &worldPosition, rotationZ);
}

GameObject& Scene::InstantiateImpl(const GameObject& source, GameObject* parent, const Vec3* worldPosition,
                                   float rotationZ) {
    if (source._destroyed)
        throw std::logic_error("Instantiate of destroyed object '" + source._name + "'");
    // The map and the list are the scene's, taken out while used (a copy made from a hook gets its own).
    std::unique_ptr<ReferenceMap> map = std::move(_copyMap);
    if (!map)
        map = std::make_unique<ReferenceMap>();
    map->Clear();
    std::vector<GameObject*> made = std::move(_copyMade);
    made.clear();
    GameObject* root = nullptr;
    // The whole tree in one block: the copy holds it until every part is placed.
    struct Hold {
        Scene& scene;
        detail::CopyBlock* block;
        ~Hold() {
            if (block)
                scene.LetGoBlock(block);
        }
    } hold{*this, BlockForCopy(source, parent)};
    try {
        root = &CopyTree(source, parent, *map, made, hold.block);
        map->Seal();
        for (GameObject* o : made)
            for (auto& c : o->_components)
                c->RemapReferences(*map);
    } catch (...) {
        if (!made.empty())
            made.front()->FlagDestroyed(); // no hook ran on the partial copy
        throw;
    }
    if (worldPosition) {
        root->_transform.SetRotationZ(rotationZ);
        root->_transform.SetPosition(*worldPosition);
    }
    // Activation state of the finished tree, without hooks; then Awake parents first, then OnEnable.
    for (GameObject* o : made) {
        bool parentActive = o->_parent ? o->_parent->_activeInHierarchy : true;
        o->_parentActive = parentActive;
        o->_activeInHierarchy = o->_activeSelf && parentActive;
    }
    for (GameObject* o : made)
        o->_building = false;
    if (_engine) {
        for (GameObject* o : made)
            for (std::size_t i = 0; i < o->_components.size(); ++i)
                if (!o->_destroyed)
                    ComponentHooks::Awake(*o->_components[i]);
        for (GameObject* o : made)
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                if (c._awoken && c._enabled && o->_activeInHierarchy)
                    ComponentHooks::OnEnable(c);
            }
    }
    map->Clear();
    _copyMap = std::move(map);
    made.clear();
    _copyMade = std::move(made);
    return *root;
}

} // namespace engine
