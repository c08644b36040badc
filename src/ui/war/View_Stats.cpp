/*
 * Writes one hero's numbers into the bound texts, as a one-way copy that keeps no reference to the
 * hero. SetStats therefore has to be called again after a change. The values come from two places:
 * the hero's base info gives class, energy cost and equipment slots, and its combat unit gives the
 * battle values.
 */
#include "ui/war/View_Stats.h"

#include "battle/stats/CombatUnit.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "run/roster/StageHero.h"
#include "ui/UiBind.h"

View_Stats::View_Stats(AOT::Views::IView* view, bool display) : UiBase(view, display, "View_Stats") {
    text_heroClass = UiBind::Control<engine::Text>(*view, "text_heroClass");
    text_damageType = UiBind::Control<engine::Text>(*view, "text_damageType");
    text_damage = UiBind::Control<engine::Text>(*view, "text_damage");
    text_healthMax = UiBind::Control<engine::Text>(*view, "text_healthMax");
    text_health = UiBind::Control<engine::Text>(*view, "text_health");
    text_physicalDefense = UiBind::Control<engine::Text>(*view, "text_physicalDefense");
    text_magicDefense = UiBind::Control<engine::Text>(*view, "text_magicDefense");
    text_attackSpeed = UiBind::Control<engine::Text>(*view, "text_attackSpeed");
    text_radarRadius = UiBind::Control<engine::Text>(*view, "text_radarRadius");
    text_consumeEnegry = UiBind::Control<engine::Text>(*view, "text_consumeEnegry");
    text_eqMax = UiBind::Control<engine::Text>(*view, "text_eqMax");
}

void View_Stats::SetStats(const StageHero& hero) {
    const HeroBaseInfo& info = hero.HeroBaseInfo;
    // A missing row costs just the class name; the lines after it still run, so the other values
    // are filled.
    if (const HeroClassData* classRow =
            Game::ConfigSO().HeroClassDataSo.GetHeroClassData(info.CombatHeroClass))
        UiBind::SetText(text_heroClass, classRow->Name);
    else
        engine::Log::Error("View_Stats: hero class " +
                           engine::FormatInt(static_cast<int>(info.CombatHeroClass)) + " has no class row");
    // Dereferenced without a test, so the hero passed in must have a combat unit.
    const CombatUnit& unit = *hero.CombatUnit;
    // A damage type other than these two leaves the text as it was.
    if (unit.DamageType == DamageType::Physical)
        UiBind::SetText(text_damageType, "物理");
    else if (unit.DamageType == DamageType::Magic)
        UiBind::SetText(text_damageType, "法术");
    UiBind::SetText(text_damage, engine::FormatInt(unit.Damage.GetFinalDamage()));
    UiBind::SetText(text_healthMax, engine::FormatInt(unit.Health.GetFinalHPMax()));
    // The current health, shown beside the maximum above; it is read straight, while its
    // neighbours come from the final-value getters.
    UiBind::SetText(text_health, engine::FormatInt(unit.Health.HP()));
    UiBind::SetText(text_physicalDefense, engine::FormatInt(unit.PhysicalDefense.GetFinalPD()));
    UiBind::SetText(text_magicDefense, engine::FormatInt(unit.MagicDefense.GetFinalMD()));
    // Attack speed and radar radius go through the float formatter, the other numbers through the
    // integer one.
    UiBind::SetText(text_attackSpeed, engine::FormatFloat(unit.AttackSpeed.GetFinalAS()));
    UiBind::SetText(text_radarRadius, engine::FormatFloat(unit.RadarRadius.GetFinalRR()));
    UiBind::SetText(text_consumeEnegry, engine::FormatInt(info.ConsumeEnergy));
    UiBind::SetText(text_eqMax, engine::FormatInt(info.EqMax));
}
