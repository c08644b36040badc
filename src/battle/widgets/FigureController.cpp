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

bool FigureController::TakeKept(engine::GameObject*& figure, ::FigurePrefab*& prefab) {
    while (!_kept.empty()) {
        const Kept kept = _kept.back();
        _kept.pop_back();
        figure = kept.figure.Get();
        if (figure) {
            prefab = kept.prefab.Get();
            return true;
        }
    }
    return false;
}

void FigureController::ShowFigure(int type, int value) {
    const engine::GameObject* prefab = FigurePrefab.Get();
    if (!prefab)
        return;
    engine::GameObject* figure = nullptr;
    ::FigurePrefab* component = nullptr;
    if (!TakeKept(figure, component)) {
        engine::GameObject* parent = Parent.Get() ? Parent.Get() : &Owner();
        // The copy joins the unit's scene (the template may live in a template store).
        figure = &parent->GetScene().Instantiate(*prefab, parent);
        component = figure->GetComponent<::FigurePrefab>();
    }
    figure->SetActive(true);
    engine::Animator* animator = nullptr;
    if (component) {
        component->SetController(*this);
        component->Init(type, value);
        animator = component->DropAnimator();
    } else {
        animator = figure->GetComponent<engine::Animator>();
    }
    if (animator)
        animator->Play("DamageDrop");
}

void FigureController::KeepFigure(engine::GameObject& figure, ::FigurePrefab* prefab) {
    if (!figure.ActiveSelf() || figure.IsDestroyed())
        return; // kept already, or going
    figure.SetActive(false);
    if (!prefab)
        prefab = figure.GetComponent<::FigurePrefab>();
    _kept.push_back(Kept{figure, prefab});
}

void FigureController::RemapReferences(const engine::ReferenceMap& map) {
    FigurePrefab = map.Remap(FigurePrefab);
    Parent = map.Remap(Parent);
}
