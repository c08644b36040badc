#pragma once

#include "battle/stats/DamageType.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

// Shows damage and healing figures above a unit: copies of its (hidden) figure template under Parent.
class FigureController final : public engine::Component {
public:
    // Only for a value other than 0, a template, and a Physical (figure 1) or Magic (figure 2) hit.
    void GenerateFigurePrefabByTakeDamage(::DamageType damageType, int value);
    // Only for a value other than 0 and a template: figure 0.
    void GenerateFigurePrefabByRestoreHP(int value);
    // A copy of the template under Parent, active, initialised, playing "DamageDrop".
    void ShowFigure(int type, int value);

    engine::Handle<const engine::GameObject> FigurePrefab; // may be absent: no figures
    engine::Handle<engine::GameObject> Parent;

    std::string TypeName() const override { return "FigureController"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
