/*
 * Builds a grey cover with a countdown label in the active scene and counts it down once per
 * Update. It doesn't close itself at zero: whoever called Open destroys the returned object.
 */
#include "sdk/ads/StandinAdOverlay.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"

namespace sdk {

engine::Handle<engine::GameObject> StandinAdOverlay::Open(engine::Engine& engine, int frames) {
    engine::GameObject& root = engine.ActiveScene().Create("StandinAdOverlay");
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortOrder(kSortOrder);
    auto& cover = root.AddComponent<engine::Image>();
    cover.SetColor({0.3f, 0.3f, 0.3f, 0.9f});
    cover.SetBlocksPointer(true);

    // The label is a child of the cover, so destroying the root takes both.
    engine::GameObject& label = engine.ActiveScene().Create("text_countdown", &root);
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetSize({900, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(48);

    auto& overlay = root.AddComponent<StandinAdOverlay>(frames);
    overlay._text = &text;
    // Writes the first number now, after the label handle is set, so the text isn't blank until
    // the first Update.
    overlay.Show();
    return &root;
}

// Stops at zero, so a cover that stays longer than planned shows 0 and never a negative number.
void StandinAdOverlay::Update() {
    if (_framesLeft > 0)
        --_framesLeft;
    Show();
}

void StandinAdOverlay::Show() {
    // Rounds up to whole seconds at 60 frames each: 61 frames give 120 / 60 = 2, 60 give 119 / 60
    // = 1, and 0 gives 59 / 60 = 0.
    if (engine::Text* text = _text.Get())
        text->SetText("stand-in ad " + engine::FormatInt((_framesLeft + 59) / 60));
}

} // namespace sdk
