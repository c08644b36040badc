#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/render/Color.h"

class FigureController;

namespace engine {
class Animator;
class Text;
} // namespace engine

// One floating damage or healing figure. Its "DamageDrop" animation ends by handing it back to the
// controller that showed it (kept for the next figure), or, without one, by destroying it.
class FigurePrefab final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    FigurePrefab() = default;
    // A copy has the text binding, no controller.
    FigurePrefab(const FigurePrefab& other);

    // Text := |value|; colour by type: 1 physical red, 0 healing green, 2 magic purple, other types the
    // template's; font size 60.
    void Init(int type, int value);
    void OnAnimationEnd();
    bool OnAnimationEvent(std::string_view method) override;
    // The controller's lines and life word, which the drop's end reads to keep the figure.
    void PrefetchEndEvent() const override;
    void SetController(FigureController& controller);
    // The figure's Animator (null without one; found once: an object's components stay as long as it).
    engine::Animator* DropAnimator();
    // Where a show's reads land besides this component (its text and its Animator), for whoever shows it
    // to ask the memory for them ahead: addresses only, never read through (they may be gone by then).
    struct ShowLines {
        const void* text = nullptr;
        const void* animator = nullptr;
    };
    ShowLines Lines() const { return {FigureText.Key(), _animator.Key()}; }

    engine::Handle<engine::Text> FigureText; // bound by the template

    std::string TypeName() const override { return "FigurePrefab"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Handle<FigureController> _controller;
    engine::Handle<engine::Animator> _animator;
    // The template's colour, read before the first Init changes it (a kept figure is shown again).
    bool _templateColorRead = false;
    engine::Color _templateColor{};
};
