#pragma once

#include "battle/stats/DamageType.h"
#include "battle/widgets/FigurePrefab.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <vector>

// Shows damage and healing figures above a unit: copies of its (hidden) figure template under Parent. A
// figure whose drop has ended comes back here inactive and is shown again for a later hit, so a unit under
// fire makes copies only up to the most figures it shows at once.
class FigureController final : public engine::Component {
public:
    FigureController() = default;
    // A copy has the template and the parent, none of the figures.
    FigureController(const FigureController& other);

    // Only for a value other than 0, a template, and a Physical (figure 1) or Magic (figure 2) hit.
    void GenerateFigurePrefabByTakeDamage(::DamageType damageType, int value);
    // Only for a value other than 0 and a template: figure 0.
    void GenerateFigurePrefabByRestoreHP(int value);
    // A figure under Parent (a kept one, or a new copy of the template), active, initialised, playing
    // "DamageDrop".
    void ShowFigure(int type, int value);
    // A figure of this controller whose drop ended: kept inactive for the next one. `prefab`: its
    // FigurePrefab when the caller has it (else it is looked up).
    void KeepFigure(engine::GameObject& figure, ::FigurePrefab* prefab = nullptr);
    // Asks the memory for what the next show reads first (the last kept figure's entry); reads nothing else.
    void PrefetchShow() const {
        if (!_kept.empty())
            __builtin_prefetch(&_kept.back());
    }

    engine::Handle<const engine::GameObject> FigurePrefab; // may be absent: no figures
    engine::Handle<engine::GameObject> Parent;

    std::string TypeName() const override { return "FigureController"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    struct Kept {
        engine::Handle<engine::GameObject> figure;
        engine::Handle<::FigurePrefab> prefab; // null when the figure has none
        ::FigurePrefab::ShowLines lines;       // of the prefab when it was kept
    };
    // A kept figure still alive (removed from the list), or nothing.
    bool TakeKept(engine::GameObject*& figure, ::FigurePrefab*& prefab);

    // The figures kept inactive under Parent, the last kept shown first; they go with the unit's tree.
    std::vector<Kept> _kept;
};
