#include "battle/widgets/FigurePrefab.h"

#include "battle/widgets/FigureController.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace {

// Character by character: the figures' few digits cost less so than a call to compare them.
bool SameText(const std::string& text, std::string_view digits) {
    if (text.size() != digits.size())
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (text[i] != digits[i])
            return false;
    return true;
}

} // namespace

FigurePrefab::FigurePrefab(const FigurePrefab& other)
    : engine::Component(other), FigureText(other.FigureText) {}

void FigurePrefab::Init(int type, int value) {
    engine::Text* text = FigureText.Get();
    if (!text)
        return;
    if (!_templateColorRead) {
        _templateColor = text->GetColor();
        _templateColorRead = true;
    }
    // The magnitude as unsigned: |INT_MIN| has no int. A kept figure shown again often shows the number it
    // showed last (the same hit again): its text is then left as it is.
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    engine::UIntDigits room;
    const std::string_view digits = engine::FormatUInt(magnitude, room);
    if (!SameText(text->GetText(), digits))
        text->SetText(digits);
    switch (type) {
    case 1:
        text->SetColor({1, 0, 0, 1});
        break;
    case 0:
        text->SetColor({0, 1, 0, 1});
        break;
    case 2:
        text->SetColor({222.0f / 255.0f, 0, 1, 1});
        break;
    default:
        text->SetColor(_templateColor);
        break;
    }
    text->SetFontSize(60);
}

void FigurePrefab::SetController(FigureController& controller) {
    if (_controller.Get() != &controller) // a kept figure shown again by its controller keeps the handle
        _controller = controller;
}

engine::Animator* FigurePrefab::DropAnimator() {
    engine::Animator* animator = _animator.Get();
    if (!animator) {
        animator = Owner().GetComponent<engine::Animator>();
        _animator = animator;
    }
    return animator;
}

void FigurePrefab::OnAnimationEnd() {
    if (FigureController* controller = _controller.Get())
        controller->KeepFigure(Owner(), this);
    else
        Owner().Destroy();
}

void FigurePrefab::PrefetchEndEvent() const {
    __builtin_prefetch(_controller.LifeAddress());
    FigureController::PrefetchAt(_controller.Key());
}

bool FigurePrefab::OnAnimationEvent(std::string_view method) {
    if (method != "OnAnimationEnd")
        return false;
    OnAnimationEnd();
    return true;
}

void FigurePrefab::RemapReferences(const engine::ReferenceMap& map) {
    FigureText = map.Remap(FigureText);
}
