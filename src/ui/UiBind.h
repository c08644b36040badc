#pragma once

#include "core/views/IView.h"
#include "engine/base/Handle.h"

#include "engine/render/SpriteId.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// Small helpers every page uses to bind its template's children.
namespace UiBind {

// The child's control of kind T, kept as a handle (the lookup's errors are the view's).
template <class T> engine::Handle<T> Control(AOT::Views::IView& view, std::string_view name) {
    return engine::Handle<T>(&view.Get<T>(name));
}
// The child object itself.
engine::Handle<engine::GameObject> Object(AOT::Views::IView& view, std::string_view name);

// Adds a listener that plays the click sound, then runs the action.
void OnClick(engine::Button& button, std::function<void()> action);
// Adds a listener that runs the action with no sound of its own.
void OnClickSilent(engine::Button& button, std::function<void()> action);

// Sets a kept object's own active flag; a destroyed one is left alone.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active);
// Writes a kept text; a destroyed one is left alone.
void SetText(const engine::Handle<engine::Text>& text, std::string_view value);
// Sets a kept image's picture (none draws nothing); a destroyed one is left alone.
void SetSprite(const engine::Handle<engine::Image>& image, const std::optional<engine::SpriteId>& sprite);

} // namespace UiBind
