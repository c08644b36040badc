#include "battle/widgets/YellController.h"

#include "battle/field/FieldRandom.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"

YellController::YellController(const YellController& other)
    : engine::Component(other), images(other.images) {}

void YellController::Show() {
    Show(NewFieldDraw(0, ImageCount));
}

void YellController::Show(int index) {
    // The widget and the two images that change lie apart: their life words and first lines are asked for at
    // once, before the first waits. Only the first lines: the widget is shown already but at a unit's first
    // hit, and an image flips on its first line (it has nothing to ask and no child).
    engine::GameObject& owner = Owner();
    __builtin_prefetch(&owner);
    if (_shown != index && _shown != kUnknown) {
        auto ask = [this](int i) {
            if (i < 0 || i >= ImageCount)
                return;
            const engine::Handle<engine::GameObject>& image = images[static_cast<std::size_t>(i)];
            __builtin_prefetch(image.LifeAddress());
            __builtin_prefetch(image.Key());
        };
        ask(_shown);
        ask(index);
    }
    owner.SetActive(true);
    auto set = [this](int i, bool active) {
        if (i < 0 || i >= ImageCount)
            return;
        if (engine::GameObject* image = images[static_cast<std::size_t>(i)].Get())
            image->SetActive(active);
    };
    if (_shown == kUnknown) {
        for (int i = 0; i < ImageCount; ++i)
            set(i, i == index);
    } else if (_shown != index) {
        set(_shown, false);
        set(index, true);
    }
    _shown = index;
}

void YellController::Hide() {
    Owner().SetActive(false);
}

void YellController::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& image : images)
        image = map.Remap(image);
    _shown = kUnknown;
}
