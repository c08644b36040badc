#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

namespace engine {
class Text;
}

class StageHero;

// The hero card window's live stats: class name, damage type and the final values of the hero's combat unit,
// its energy cost and equipment slots.
class View_Stats final : public AOT::BaseUis::UiBase {
public:
    View_Stats(AOT::Views::IView* view, bool display);
    // A class without a class row leaves text_heroClass as it was (logged).
    void SetStats(const StageHero& hero);

private:
    engine::Handle<engine::Text> text_heroClass;
    engine::Handle<engine::Text> text_damageType;
    engine::Handle<engine::Text> text_damage;
    engine::Handle<engine::Text> text_healthMax;
    engine::Handle<engine::Text> text_health;
    engine::Handle<engine::Text> text_physicalDefense;
    engine::Handle<engine::Text> text_magicDefense;
    engine::Handle<engine::Text> text_attackSpeed;
    engine::Handle<engine::Text> text_radarRadius;
    engine::Handle<engine::Text> text_consumeEnegry;
    engine::Handle<engine::Text> text_eqMax;
};
