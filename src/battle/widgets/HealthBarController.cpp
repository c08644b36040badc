/*
 * Drives a unit's health bar through a handle to its slider, so updating, colouring and hiding do
 * nothing when no live slider is bound.
 */
#include "battle/widgets/HealthBarController.h"

#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void HealthBarController::UpdateHealth(float healthRatio) {
    if (engine::Slider* slider = HealthBarSlider.Get())
        slider->SetValue(healthRatio);
}

void HealthBarController::SetColor(bool isMonster) {
    engine::Slider* slider = HealthBarSlider.Get();
    if (!slider || !slider->Fill())
        return;
    slider->Fill()->SetColor(isMonster ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
}

void HealthBarController::ResetHealthBarSlider() {
    UpdateHealth(1);
}

void HealthBarController::HideObj() {
    if (engine::Slider* slider = HealthBarSlider.Get())
        slider->Owner().SetActive(false);
}

// Without this a cloned unit's bar would go on moving the slider of the object it was copied from.
void HealthBarController::RemapReferences(const engine::ReferenceMap& map) {
    HealthBarSlider = map.Remap(HealthBarSlider);
}
