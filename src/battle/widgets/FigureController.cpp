#include "battle/widgets/FigureController.h"

#include "battle/widgets/FigurePrefab.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"

FigureController::FigureController(const FigureController& other)
    : engine::Component(other), FigurePrefab(other.FigurePrefab), Parent(other.Parent) {}

void FigureController::GenerateFigurePrefabByTakeDamage(::DamageType damageType, int value) {
    if (value == 0 || !FigurePrefab.Alive())
        return;
    if (damageType == DamageType::Physical)
        ShowFigure(1, value);
    else if (damageType == DamageType::Magic)
        ShowFigure(2, value);
}

void FigureController::GenerateFigurePrefabByRestoreHP(int value) {
    if (value == 0 || !FigurePrefab.Alive())
        return;
    ShowFigure(0, value);
}

engine::GameObject* FigureController::TakeKept() {
    while (!_kept.empty()) {
        engine::GameObject* figure = _kept.back().Get();
        _kept.pop_back();
        if (figure)
            return figure;
    }
    return nullptr;
}

void FigureController::ShowFigure(int type, int value) {
    const engine::GameObject* prefab = FigurePrefab.Get();
    if (!prefab)
        return;
    engine::GameObject* figure = TakeKept();
    if (!figure) {
        engine::GameObject* parent = Parent.Get() ? Parent.Get() : &Owner();
        // The copy joins the unit's scene (the template may live in a template store).
        figure = &parent->GetScene().Instantiate(*prefab, parent);
    }
    figure->SetActive(true);
    if (auto* component = figure->GetComponent<::FigurePrefab>()) {
        component->SetController(*this);
        component->Init(type, value);
    }
    if (auto* animator = figure->GetComponent<engine::Animator>())
        animator->Play("DamageDrop");
}

void FigureController::KeepFigure(engine::GameObject& figure) {
    if (!figure.ActiveSelf() || figure.IsDestroyed())
        return; // kept already, or going
    figure.SetActive(false);
    _kept.emplace_back(figure);
}

void FigureController::RemapReferences(const engine::ReferenceMap& map) {
    FigurePrefab = map.Remap(FigurePrefab);
    Parent = map.Remap(Parent);
}
