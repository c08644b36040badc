/*
 * Holds a button's listeners as shared, immutable entries and runs them on a click. Click first
 * drops the expired ones, then walks a copy of the list, so listeners may change the list
 * meanwhile.
 */
#include "engine/ui/Button.h"

#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"

#include <algorithm>

#include <stdexcept>
#include <string>

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    if (!listener)
        throw std::invalid_argument("Button::AddListener with an empty listener");
    // The empty Lifetime is never tested: with bound false, Click runs the listener under the
    // button's Life().
    _listeners.push_back(std::make_shared<const Entry>(Entry{std::move(listener), Lifetime(), false}));
}

void Button::AddListener(Lifetime life, std::function<void()> listener) {
    if (!listener)
        throw std::invalid_argument("Button::AddListener with an empty listener");
    _listeners.push_back(std::make_shared<const Entry>(Entry{std::move(listener), std::move(life), true}));
}

void Button::RemoveAllListeners() {
    // A click in progress still runs the removed listeners from its snapshot.
    _listeners.clear();
}

void Button::Click() {
    // The snapshot keeps every listener alive even when one of them destroys the button.
    std::erase_if(_listeners, [](const Listener& l) { return l->bound && !l->life.Alive(); });
    const std::vector<Listener> snapshot = _listeners;
    // Built before the loop, as a listener may destroy the button whose name it reads.
    const std::string context =
        "Click listener of button '" + (IsDestroyed() ? std::string("(destroyed)") : Owner().Name()) + "'";
    for (const Listener& listener : snapshot) {
        // With A, B and C listed, if A ends B's lifetime, B is skipped and C still runs.
        if (listener->bound && !listener->life.Alive())
            continue; // its owner went during this click
        try {
            LifetimeScope scope(listener->bound ? listener->life : Life());
            listener->fn();
        } catch (...) {
            Log::Exception(context, std::current_exception());
        }
    }
}

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>(*this);
    // The copy constructor shared the original's entries; colours and the interactable flag stay.
    copy->_listeners.clear();
    return copy;
}

} // namespace engine
