/*
 * Keeps an object's activation, place in the hierarchy, components and destroyed flag in
 * agreement. A change from SetActive or SetParent goes through RefreshHierarchyActive, which sets
 * the flag, asks this object's components through ComponentHooks and then walks the children. Bit
 * masks over the first components and the _quiet flag let that walk skip work, so code that adds a
 * component or child must reset _quiet. Destruction only flags objects and ends their lifetimes
 * here.
 */
#include "engine/base/GameObject.h"

#include "engine/base/Scene.h"
#include "engine/util/NumberText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace engine {
namespace {
std::atomic<ObjectId> g_nextObjectId{1};
std::atomic<std::uint64_t> g_nextComponentNumber{1};
} // namespace

void ComponentDelete::operator()(Component* c) const noexcept {
    GameObject* owner = c->_owner;
    if (!owner || owner->_copyBlockOffset == 0) {
        delete c;
        return;
    }
    detail::CopyBlock* block = detail::CopyBlock::At(owner, owner->_copyBlockOffset);
    if (!block->Holds(c)) { // added after the copy, or cloned without CloneAs
        delete c;
        return;
    }
    // The start of the whole object and its size are taken before the destructor runs, since
    // afterwards neither the dynamic type nor _typeNumber may be read. The block is told last,
    // once the part has ended.
    void* start = dynamic_cast<void*>(c);
    const std::size_t size = detail::ComponentCopySize(c->_typeNumber);
    c->~Component();
    block->EndPart(start, size);
}

GameObject::GameObject(Key, Scene& scene, std::string name)
    : _scene(scene), _id(g_nextObjectId.fetch_add(1)), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    _existence.End();
    _poolLife.End();
    _activation.End();
}

Engine& GameObject::GetEngine() const {
    return _scene.GetEngine();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed)
        return;
    _activeSelf = active;
    // The parent's state is kept beside the object's own: a show or a hide reads no parent.
    RefreshHierarchyActive(active && _parentActive);
}

// Recomputes the effective state and stops where it does not change, since children depend on this
// flag alone. SetActive(true) under a hidden parent gives now = false, equal to the stored flag,
// so no hook runs and no child is visited.
void GameObject::RefreshHierarchyActive(bool parentActive) {
    bool now = _activeSelf && parentActive && !_destroyed;
    if (now == _activeInHierarchy)
        return;
    const std::uint32_t epoch = ComponentHooks::DormancyEpoch();
    if (_quiet && _quietEpoch == epoch) {
        SetActiveInHierarchy(now); // nothing to ask and no child, as at the last change
        return;
    }
    // The walk reads the lines after the first: asked for together, so they come in one wait. Not before:
    // a change of nothing, or a quiet flip (a yell's image), reads the first line only.
    PrefetchActivation();
    _quiet = false;
    if (_dormant != 0 && _dormantEpoch != epoch)
        RouseDormant(); // caught up to the state before this change, then asked about it
    SetActiveInHierarchy(now);
    if (!_building && _scene.HasEngine()) {
        // Components are only ever appended and never move: walking the count taken now skips those a hook
        // adds, as a snapshot would, without copying the list. Settled components are not read at all.
        const std::size_t count = _components.size();
        // _reacting starts with all bits set, so bits past the list are cut: with 3 components the
        // mask is (1 << 3) - 1 = 7. At 32 the shift would be undefined, so the whole word is used.
        std::uint32_t asked =
            (count >= kMaskedParts ? _reacting : _reacting & ((std::uint32_t(1) << count) - 1)) & ~_dormant;
        if (asked == 0 && count < kMaskedParts && _children.empty()) {
            _quiet = true;
            _quietEpoch = epoch;
            return;
        }
        // The components asked are fetched together, with the line after their Component part (where their
        // own fields start): the misses come in one wait, not one after another.
        for (std::uint32_t ahead = asked; ahead != 0; ahead &= ahead - 1) {
            const char* part = reinterpret_cast<const char*>(
                _components[static_cast<std::size_t>(std::countr_zero(ahead))].get());
            __builtin_prefetch(part);
            __builtin_prefetch(part + 64);
        }
        // countr_zero gives the lowest set bit and asked & (asked - 1) clears it, so 0b1010 visits
        // component 1, then 3, in list order. A false result ends the walk, because the hook's own
        // change has already dealt with the children.
        for (; asked != 0; asked &= asked - 1)
            if (!ActivateComponent(*_components[static_cast<std::size_t>(std::countr_zero(asked))], now))
                return;
        for (std::size_t i = kMaskedParts; i < count; ++i)
            if (!ActivateComponent(*_components[i], now))
                return;
    }
    RefreshChildren();
}

void GameObject::SetActiveInHierarchy(bool now) {
    _activeInHierarchy = now;
    if (!now)
        _transform.NoteLifeChange(); // the trigger pass reads its shapes again
    if (!now && _activeLifeTaken) {
        _activation.Bump(); // routines and other activation-bound work stop
        _activeLifeTaken = false;
    }
}

void GameObject::RefreshChildren() {
    if (_children.empty())
        return;
    // A snapshot (a hook may move children), on the stack for the usual few.
    constexpr std::size_t kFew = 16;
    if (_children.size() <= kFew) {
        std::array<GameObject*, kFew> few{};
        const std::size_t n = _children.size();
        std::copy(_children.begin(), _children.end(), few.begin());
        for (std::size_t i = 0; i < n; ++i)
            if (!few[i]->_destroyed) {
                // The state is read again for each child: if a hook below an earlier child flips
                // this object, later children get the current value.
                few[i]->_parentActive = _activeInHierarchy;
                few[i]->RefreshHierarchyActive(_activeInHierarchy);
            }
        return;
    }
    for (GameObject* child : std::vector<GameObject*>(_children.begin(), _children.end()))
        if (!child->_destroyed) {
            child->_parentActive = _activeInHierarchy;
            child->RefreshHierarchyActive(_activeInHierarchy);
        }
}

bool GameObject::ActivateComponent(Component& c, bool now) {
    if (!c._awoken || !c._enabled)
        return true;
    if (now)
        ComponentHooks::OnEnable(c);
    else
        ComponentHooks::OnDisable(c);
    // A hook may have flipped this object again; the rest follows the current state.
    return _activeInHierarchy == now;
}

// Finds the component by address: the third one gives 1 << 2 = 4. The 0 for a component past the
// first 32 makes the callers' ~PartBit masks clear nothing.
std::uint32_t GameObject::PartBit(const Component& c) const {
    const std::size_t count = std::min(_components.size(), kMaskedParts);
    for (std::size_t i = 0; i < count; ++i)
        if (_components[i].get() == &c)
            return std::uint32_t(1) << i;
    return 0;
}

void GameObject::NoteSettled(const Component& c) {
    _reacting &= ~PartBit(c);
}

bool GameObject::NoteDormant(const Component& c) {
    const std::uint32_t bit = PartBit(c);
    if (bit == 0)
        return false;
    // The bits share the single _dormantEpoch. Moving it on with old bits still set would make
    // them pass for current, and the walk would skip components that need catching up.
    if (_dormant != 0 && _dormantEpoch != ComponentHooks::DormancyEpoch())
        RouseDormant(); // the bits left are of an earlier epoch
    _dormant |= bit;
    _dormantEpoch = ComponentHooks::DormancyEpoch();
    return true;
}

void GameObject::ForgetDormant(const Component& c) {
    _dormant &= ~PartBit(c);
    _quiet = false;
}

void GameObject::RouseDormant() {
    std::uint32_t dormant = _dormant;
    // Cleared before the calls, so a component that goes dormant again inside CatchUp keeps its
    // new bit.
    _dormant = 0;
    _quiet = false;
    for (; dormant != 0; dormant &= dormant - 1)
        ComponentHooks::CatchUp(*_components[static_cast<std::size_t>(std::countr_zero(dormant))]);
}

bool GameObject::ActiveSelfChain() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf)
            return false;
    return true;
}

void GameObject::Destroy() {
    FlagDestroyed(); // what its scene's Destroy does for an object of its own
}

// Flags parents before children, and the early return makes a second call do nothing. The active
// flag is written directly, not through the activation walk, so this function asks no component
// for OnDisable.
void GameObject::FlagDestroyed() {
    if (_destroyed)
        return;
    _destroyed = true;
    _activeInHierarchy = false;
    _existence.End();
    _poolLife.End();
    _transform.NoteLifeChange();
    _activation.End();
    _scene.NoteDestroyed(*this);
    if (ITransformListener* listener = _transform.Listener())
        listener->OnDestroyFlagged();
    for (GameObject* child : _children)
        child->FlagDestroyed();
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == _parent)
        return;
    // The checks come before the first change, so a throw from them leaves the hierarchy as it
    // was.
    if (_destroyed)
        throw std::logic_error("SetParent on destroyed object '" + _name + "'");
    if (parent) {
        if (parent->_destroyed)
            throw std::logic_error("SetParent of '" + _name + "' to destroyed object '" + parent->_name +
                                   "'");
        if (&parent->_scene != &_scene)
            throw std::logic_error("SetParent of '" + _name + "' to an object of another scene");
        if (parent == this || parent->IsDescendantOf(*this))
            throw std::logic_error("SetParent of '" + _name + "' would make a cycle");
    }
    // World values are read while the old parent is still linked; after the relink the same calls
    // would answer for the new one.
    Vec3 worldPos{}, lossy{};
    float worldRot = 0;
    if (keepWorld) {
        worldPos = _transform.Position();
        worldRot = _transform.RotationZ();
        lossy = _transform.LossyScale();
    }
    GameObject* oldParent = _parent;
    if (_parent)
        _parent->RemoveChild(this);
    else
        std::erase(_scene._roots, this);
    _parent = parent;
    Transform::NoteMove();
    _transform.NoteParentChange();
    if (parent) {
        parent->_children.push_back(this);
        parent->NoteChildAdded();
    } else {
        _scene._roots.push_back(this);
    }
    if (keepWorld) {
        Vec3 parentScale = parent ? parent->_transform.LossyScale() : Vec3{1, 1, 1};
        // A lossy scale of 6 below a parent scale of 2 gives a local 3. A parent axis of 0 gives 0
        // instead of an infinity or NaN.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        _transform._localScale = {div(lossy.x, parentScale.x), div(lossy.y, parentScale.y),
                                  div(lossy.z, parentScale.z)};
        _transform.SetRotationZ(worldRot);
        _transform.SetPosition(worldPos);
    }
    if (ITransformListener* listener = _transform.Listener())
        listener->OnParentChanged(oldParent);
    // The new parent may differ in state, so a move alone can run hooks: an active object put
    // below a hidden one gets its OnDisable walk here.
    _parentActive = parent ? parent->_activeInHierarchy : true;
    RefreshHierarchyActive(_parentActive);
}

void GameObject::RemoveChild(GameObject* child) {
    _children.erase(child);
}

int GameObject::ChildCount() const {
    return static_cast<int>(std::count_if(_children.begin(), _children.end(),
                                          [](const GameObject* c) { return !c->_destroyed; }));
}

// The index counts live children only: with A, destroyed B and C, index 1 is C. A negative index
// matches nothing and ends in the throw.
GameObject& GameObject::Child(int index) const {
    int i = 0;
    for (GameObject* c : _children) {
        if (c->_destroyed)
            continue;
        if (i++ == index)
            return *c;
    }
    throw std::out_of_range("object '" + _name + "' has no child " + FormatInt(index));
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> live;
    for (GameObject* c : _children)
        if (!c->_destroyed)
            live.push_back(c);
    return live;
}

void GameObject::AppendChildren(std::vector<GameObject*>& out) const {
    for (GameObject* c : _children)
        if (!c->_destroyed)
            out.push_back(c);
}

// Follows one name per round and does not back up: if the first live "a" has no "b", a second "a"
// is not tried. Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this
// object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // npos + 1 wraps to 0, so without this test the path would never get shorter and its last
        // name would be sought again one level down.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        for (const GameObject* c : at->_children) {
            if (!c->_destroyed && c->_name == part) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* p = _parent; p; p = p->_parent)
        path = p->_name + "/" + path;
    return path;
}

// An object is not its own descendant, which is why SetParent tests parent == this separately.
bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor)
            return true;
    return false;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (!component)
        throw std::invalid_argument("AddComponent of nothing on '" + _name + "'");
    if (_destroyed)
        throw std::logic_error("AddComponent on destroyed object '" + _name + "'");
    Component& c = *component;
    OwnedComponent owned(component.release());
    c._owner = this;
    c._engine = _scene.HasEngine() ? &_scene.GetEngine() : nullptr;
    c._creation = g_nextComponentNumber.fetch_add(1);
    // The template AddComponent has already stored the exact number; 0 means none was given, and
    // typeid finds the real class behind the base reference.
    if (c._typeNumber == 0)
        c._typeNumber = detail::ComponentTypeNumber(typeid(c));
    // The size before push_back is the new component's index, so this has to come first.
    if (_components.size() < kNumberedParts)
        _partTypes[_components.size()] = c._typeNumber;
    _components.push_back(std::move(owned));
    _quiet = false;
    _scene.Register(c);
    if (_building || !_scene.HasEngine())
        return;
    ComponentHooks::Awake(c);
    // Awake may have disabled the component, hidden the object or destroyed either, so the state
    // is read again before OnEnable.
    if (c._enabled && _activeInHierarchy && !_destroyed && !c.IsDestroyed())
        ComponentHooks::OnEnable(c);
}

} // namespace engine
