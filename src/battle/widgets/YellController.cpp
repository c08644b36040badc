#include "battle/widgets/YellController.h"

#include "battle/field/FieldRandom.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"

void YellController::Show() {
    Show(NewFieldDraw(0, ImageCount));
}

void YellController::Show(int index) {
    Owner().SetActive(true);
    for (int i = 0; i < ImageCount; ++i)
        if (engine::GameObject* image = images[static_cast<std::size_t>(i)].Get())
            image->SetActive(i == index);
}

void YellController::Hide() {
    Owner().SetActive(false);
}

void YellController::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& image : images)
        image = map.Remap(image);
}
