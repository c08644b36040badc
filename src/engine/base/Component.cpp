/*
 * Runs the components' lifecycle hooks and keeps the flags that decide which hooks still need
 * calling. ComponentHooks updates a component's state first and then calls its virtual hook
 * through Guarded, which logs whatever it throws. A default hook clears its own flag, and once a
 * started component has only defaults left its owner is told. A dormant component's enable state
 * may be out of date, so it is roused before that state is used or changed. Type names, type
 * numbers and the parts of handles are worked out here as well.
 */
#include "engine/base/Component.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

// Runs a hook with exceptions logged. What the hook starts (tasks, posts) runs under the component's life,
// so it ends with the component; OnDestroy, whose life is already over, keeps the surrounding one.
template <class F> void Guarded(const char* hook, Component& c, F&& call, bool underOwnLife = true) {
    try {
        if (underOwnLife) {
            HookScope scope(c);
            call();
        } else {
            call();
        }
    } catch (...) {
        // The text is built only after a throw, so a hook that succeeds does not pay for it.
        // Owner() is dereferenced here, so the component must be attached.
        std::string context = hook;
        context += " of ";
        context += c.TypeName();
        context += " on '";
        context += c.Owner().Name();
        context += "'";
        Log::Exception(context, std::current_exception());
    }
}

} // namespace

Engine& Component::EngineOfOwner() const {
    if (!_owner)
        throw std::logic_error("component " + TypeName() + " is not attached to an object");
    return _owner->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    // Rousing derives _enabledCalled from _enabled. Were the flag set to true first, an active
    // object's component would look as if OnEnable had already run, and the call below would be
    // skipped.
    if (_dormant)
        ComponentHooks::Rouse(*this); // caught up under the old enabled flag
    _enabled = enabled;
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (!_owner || !_awoken || !_owner->ActiveInHierarchy())
        return;
    if (enabled)
        ComponentHooks::OnEnable(*this);
    else
        ComponentHooks::OnDisable(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy();
}

bool Component::IsDestroyed() const {
    return !_owner || _owner->IsDestroyed();
}

Lifetime Component::Life() const {
    return _owner ? _owner->Life() : Lifetime::Ended();
}

std::string Component::TypeName() const {
    return TypeNameOf(typeid(*this));
}

std::string TypeNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here; freeing null on failure
    // does nothing.
    std::free(demangled);
    return name;
}

std::uint16_t detail::ComponentTypeNumber(const std::type_info& type) {
    // By the type_info's address first (one per class in this program, so a look-up costs no name
    // comparison); the shared table, by type, has the last word.
    thread_local std::unordered_map<const std::type_info*, std::uint16_t> seen;
    if (auto it = seen.find(&type); it != seen.end())
        return it->second;
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint16_t> numbers;
    std::uint16_t number = 0;
    {
        std::lock_guard lock(mutex);
        auto it = numbers.find(std::type_index(type));
        if (it != numbers.end())
            number = it->second;
        else if (numbers.size() < std::numeric_limits<std::uint16_t>::max())
            number = numbers.emplace(std::type_index(type), static_cast<std::uint16_t>(numbers.size() + 1))
                         .first->second;
    }
    seen.emplace(&type, number);
    return number;
}

void Component::OnEnable() {
    _hearsEnable = false;
    ComponentHooks::NoteIfSettled(*this);
}

void Component::Update() {
    _updates = false;
    ComponentHooks::NoteIfSettled(*this);
}

void Component::OnDisable() {
    _hearsDisable = false;
    ComponentHooks::NoteIfSettled(*this);
}

// Class-level forms hide the global placement new, which is why CloneAs writes ::new.
void* Component::operator new(std::size_t size) {
    return ::operator new(size);
}

void* Component::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Component::operator delete(void* p, std::align_val_t alignment) noexcept {
    ::operator delete(p, alignment);
}

void Component::operator delete(void* p) noexcept {
    if (detail::CopyBlock* block = detail::CopyBlock::Current(); block && p && block->Holds(p))
        return;
    ::operator delete(p);
}

std::unique_ptr<Component> Component::Clone() const {
    throw std::logic_error("component " + TypeName() + " cannot be copied");
}

void Component::GoDormant() {
    // _updates falls only when the default Update runs, so a component that has not yet been
    // through it is refused.
    if (_dormant || !_owner || !_started || _updates || !_awoken || _owner->IsDestroyed())
        return;
    ComponentHooks::Lull(*this);
}

void ComponentHooks::Lull(Component& c) {
    // The owner may decline, in which case the component stays awake.
    c._dormant = c._owner->NoteDormant(c);
}

void Component::RouseFromDormancy() {
    if (_dormant)
        ComponentHooks::Rouse(*this);
}

void ComponentHooks::Rouse(Component& c) {
    c._owner->ForgetDormant(c);
    CatchUp(c);
}

void ComponentHooks::CatchUp(Component& c) {
    c._dormant = false;
    const GameObject& o = *c._owner;
    // Sets the state without calling a hook. A destroyed object is judged by its own chain of
    // active flags, so a component that was enabled still gets its OnDisable.
    c._enabledCalled =
        c._awoken && c._enabled && (o.IsDestroyed() ? o.ActiveSelfChain() : o.ActiveInHierarchy());
}

void ComponentHooks::Awake(Component& c) {
    // Set before the hook, so a SetEnabled call inside Awake on an active object already runs the
    // enable hooks.
    c._awoken = true;
    Guarded("Awake", c, [&] { c.Awake(); });
}

void ComponentHooks::NoteIfSettled(const Component& c) {
    if (c._started && !c._updates && !c._hearsEnable && !c._hearsDisable && c._owner)
        c._owner->NoteSettled(c);
}

void ComponentHooks::Start(Component& c) {
    c._started = true;
    Guarded("Start", c, [&] { c.Start(); });
    // The default hooks may have cleared their flags before the start, when NoteIfSettled still
    // refused, so it is asked again here.
    NoteIfSettled(c);
}

void ComponentHooks::Update(Component& c) {
    Guarded("Update", c, [&] { c.Update(); });
}

void ComponentHooks::OnEnable(Component& c) {
    if (c._dormant)
        Rouse(c);
    // Pairs the hooks: OnEnable does not run twice without an OnDisable between.
    if (c._enabledCalled)
        return;
    // Set before the hook, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    c._enabledCalled = true;
    Scene& scene = c._owner->GetScene();
    // The last argument is the state before this change: false here, true in OnDisable.
    scene.NoteChangeInWalk(c, false);
    // A parked component missed its Start pass while inactive, so it is woken even if its OnEnable
    // is no longer called.
    if (c._parked)
        scene.Wake(c);
    if (c._hearsEnable)
        Guarded("OnEnable", c, [&] { c.OnEnable(); });
}

void ComponentHooks::OnDisable(Component& c) {
    if (c._dormant)
        Rouse(c);
    if (!c._enabledCalled)
        return;
    c._enabledCalled = false;
    c._owner->GetScene().NoteChangeInWalk(c, true);
    if (c._hearsDisable)
        Guarded("OnDisable", c, [&] { c.OnDisable(); });
}

void ComponentHooks::OnDestroy(Component& c) {
    Guarded(
        "OnDestroy", c, [&] { c.OnDestroy(); }, false);
}

void ComponentHooks::OnTriggerEnter(Component& c, Collider& other) {
    // Does not look at _hearsEnter; callers can ask HearsEnter first. The pool hooks below check
    // their flags themselves.
    Guarded("OnTriggerEnter", c, [&] { c.OnTriggerEnter(other); });
}

void ComponentHooks::OnTriggerExit(Component& c, Collider& other) {
    Guarded("OnTriggerExit", c, [&] { c.OnTriggerExit(other); });
}

void ComponentHooks::OnTakenFromPool(Component& c) {
    if (c._hearsPoolGet)
        Guarded("OnTakenFromPool", c, [&] { c.OnTakenFromPool(); });
}

void ComponentHooks::OnReturnedToPool(Component& c) {
    if (c._hearsPoolReturn)
        Guarded("OnReturnedToPool", c, [&] { c.OnReturnedToPool(); });
}

namespace detail {
void PartsOf(const GameObject& object, HandleLife life, LifeToken& token, ObjectKey& key) {
    token = (life == HandleLife::Existence ? object.Existence() : object.Life()).Token();
    // The pool generation is part of the key, so spawns of one object with different generations
    // do not compare equal.
    key = ObjectKey{object.Id(), object.PoolGeneration()};
}
void PartsOf(const Component& component, HandleLife life, LifeToken& token, ObjectKey& key) {
    // Checked first because a component without an owner counts as destroyed, and Owner() would
    // dereference null.
    if (component.IsDestroyed()) {
        token = LifeToken{};
        key = ObjectKey{};
        return;
    }
    PartsOf(component.Owner(), life, token, key);
}
} // namespace detail

} // namespace engine
