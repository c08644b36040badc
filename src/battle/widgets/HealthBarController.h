#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <cstdint>

namespace engine {
class Slider;
}

// A unit's health bar: an engine Slider 0..1, so the ratio is held to 0..1 and NaN (a maximum of 0) shows 0.
class HealthBarController final : public engine::Component {
public:
    void UpdateHealth(float healthRatio);
    // Asks the memory for what UpdateHealth reads (the slider's life word and lines), ahead of a change.
    void PrefetchUpdate() const {
        __builtin_prefetch(HealthBarSlider.LifeAddress());
        const auto at = reinterpret_cast<std::uintptr_t>(HealthBarSlider.Key());
        if (at != 0) {
            __builtin_prefetch(reinterpret_cast<const void*>(at));
            __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
        }
    }
    // Fill colour: red for a monster, green otherwise.
    void SetColor(bool isMonster);
    void ResetHealthBarSlider();
    // Deactivates the bar's object (a trap's bar).
    void HideObj();

    engine::Handle<engine::Slider> HealthBarSlider; // bound by the template

    std::string TypeName() const override { return "HealthBarController"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
