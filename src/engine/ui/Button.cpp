#include "engine/ui/Button.h"

#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <stdexcept>
#include <string>

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    if (!listener)
        throw std::invalid_argument("Button::AddListener with an empty listener");
    _listeners.push_back(std::make_shared<const std::function<void()>>(std::move(listener)));
}

void Button::RemoveAllListeners() {
    _listeners.clear();
}

void Button::Click() {
    // The snapshot keeps every listener alive even when one of them destroys the button.
    const std::vector<Listener> snapshot = _listeners;
    const std::string context =
        "Click listener of button '" + (IsDestroyed() ? std::string("(destroyed)") : Owner().Name()) + "'";
    for (const Listener& listener : snapshot) {
        try {
            (*listener)();
        } catch (...) {
            Log::Exception(context, std::current_exception());
        }
    }
}

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>(*this);
    copy->_listeners.clear();
    return copy;
}

} // namespace engine
