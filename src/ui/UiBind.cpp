/*
 * Links a page's template to its code: lookups turn named children into handles, click helpers put
 * actions on buttons, and setters write through the handles. A setter resolves its handle anew on
 * every call and skips the write when Get() gives null, so a late event about a destroyed child
 * changes nothing.
 */
#include "ui/UiBind.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UiBind {

engine::Handle<engine::GameObject> Object(AOT::Views::IView& view, std::string_view name) {
    return engine::Handle<engine::GameObject>(&view.GetObject(name));
}

void OnClick(engine::Button& button, std::function<void()> action) {
    // The sound call comes before the action, so it is made even when the action throws or closes
    // the page.
    button.AddListener([action = std::move(action)] {
        Game::AudioManager().PlayClick();
        action();
    });
}

void OnClickSilent(engine::Button& button, std::function<void()> action) {
    button.AddListener(std::move(action));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.Get())
        t->SetText(value);
}

void SetSprite(const engine::Handle<engine::Image>& image, const std::optional<engine::SpriteId>& sprite) {
    if (engine::Image* i = image.Get())
        i->SetSprite(sprite);
}

} // namespace UiBind
