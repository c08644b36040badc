#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

namespace engine {
class Text;
}

// One floating damage or healing figure; its "DamageDrop" animation ends by destroying it.
class FigurePrefab final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // Text := |value|; colour by type: 1 physical red, 0 healing green, 2 magic purple, other types keep
    // the template's; font size 60.
    void Init(int type, int value);
    void OnAnimationEnd();
    bool OnAnimationEvent(std::string_view method) override;

    engine::Handle<engine::Text> FigureText; // bound by the template

    std::string TypeName() const override { return "FigurePrefab"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
