#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// A clickable widget with an ordered listener list. A click runs a snapshot of the listeners: every listener
// present when the click began runs, even when an earlier one hides the window or destroys the button;
// listeners added during a click run from the next click. A listener's exception is logged and the next
// listener still runs. Copies (Instantiate) start with no listeners: code binds them after copying.
// A listener runs under its own lifetime when it has one (a listener whose lifetime ended is dropped), else
// under the button's Life(): what it starts ends with that.
class Button : public Widget {
public:
    Button() : Widget(true) {}

    void AddListener(std::function<void()> listener);
    // For a listener that captures something that may go before the button (a page, a wrapper): it runs only
    // while `life` is alive.
    void AddListener(Lifetime life, std::function<void()> listener);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Tints of the Image on the button's object (multiplied with its colour in the draw list): while the
    // pointer holds the button, and while it is not interactable. None leaves the image as it is.
    const std::optional<Color>& PressedColor() const { return _pressedColor; }
    void SetPressedColor(std::optional<Color> color) { _pressedColor = color; }
    const std::optional<Color>& DisabledColor() const { return _disabledColor; }
    void SetDisabledColor(std::optional<Color> color) { _disabledColor = color; }

    // Runs the listener snapshot now (the UI system calls it for a completed click gesture).
    void Click();

    std::unique_ptr<Component> Clone() const override;

private:
    struct Entry {
        std::function<void()> fn;
        Lifetime life;
        bool bound = false;
    };
    using Listener = std::shared_ptr<const Entry>;
    std::vector<Listener> _listeners;
    bool _interactable = true;
    std::optional<Color> _pressedColor;
    std::optional<Color> _disabledColor;
};

} // namespace engine
