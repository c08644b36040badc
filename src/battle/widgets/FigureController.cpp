#include "battle/widgets/FigureController.h"

#include "battle/widgets/FigurePrefab.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"

#include <cstdint>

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

namespace {

// A kept figure's show reads its object, its FigurePrefab, its text and its Animator, which lie apart: ask
// for all of them at once (addresses only; a freed one is harmless to ask for) before the checks and the
// activation wait on the first.
void AskAhead(const void* figure, const void* prefab, const FigurePrefab::ShowLines& lines) {
    // Both lines of the component and of the text (no pointer arithmetic: any of them may be null).
    auto both = [](const void* at) {
        __builtin_prefetch(at);
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(at) + 64));
    };
    __builtin_prefetch(figure);
    both(prefab);
    both(lines.text);
    __builtin_prefetch(lines.animator);
}

} // namespace

void FigureController::PrefetchShow() const {
    if (!_hasLast)
        return;
    __builtin_prefetch(_last.figure.LifeAddress());
    AskAhead(_last.figure.Key(), _last.prefab, _last.lines);
    if (!_kept.empty())
        __builtin_prefetch(&_kept.back());
}

bool FigureController::TakeKept(engine::GameObject*& figure, ::FigurePrefab*& prefab) {
    while (_hasLast) {
        const Kept kept = _last;
        if (_kept.empty()) {
            _hasLast = false;
            _last = Kept{};
        } else {
            _last = _kept.back().kept;
            _kept.pop_back();
        }
        AskAhead(kept.figure.Key(), kept.prefab, kept.lines);
        figure = kept.figure.Get();
        if (figure) {
            prefab = kept.prefab;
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
    // The list's end is asked for before the hide, which takes a while: the entry's store then finds it in.
    if (_hasLast && _kept.size() < _kept.capacity())
        __builtin_prefetch(_kept.data() + _kept.size(), 1);
    figure.SetActive(false);
    if (!prefab || &prefab->Owner() != &figure)
        prefab = figure.GetComponent<::FigurePrefab>();
    if (_hasLast) {
        // A unit under fire keeps tens of figures: the list starts with room for many, so it grows rarely.
        if (_kept.capacity() == 0)
            _kept.reserve(kFirstRoom);
        _kept.push_back(KeptLine{_last});
    }
    _last = Kept{figure, prefab, prefab ? prefab->Lines() : ::FigurePrefab::ShowLines{}};
    _hasLast = true;
}

void FigureController::RemapReferences(const engine::ReferenceMap& map) {
    FigurePrefab = map.Remap(FigurePrefab);
    Parent = map.Remap(Parent);
}
