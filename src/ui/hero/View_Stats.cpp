/*
 * Lists a hero's class, damage type and starting combat values. Fill draws on three places: the
 * configured class row for the class name, the card's combat data for the fighting values, and its
 * base info for the last two numbers. The constructor binds the labels that Fill writes.
 */
#include "ui/hero/View_Stats.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/cards/HeroCard.h"
#include "ui/UiBind.h"

#include <stdexcept>

Page_Hero::View_HeroCardInfoWin::View_Stats::View_Stats(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_Stats") {
    // Each string has to equal the object's name in the view, odd spellings included, so a rename
    // must be made on both sides.
    _textHeroClass = UiBind::Control<engine::Text>(*view, "text_heroClass");
    _textDamageType = UiBind::Control<engine::Text>(*view, "text_damageType");
    _textDamage = UiBind::Control<engine::Text>(*view, "text_damage");
    _textHealth = UiBind::Control<engine::Text>(*view, "text_health");
    _textPhysicalDefense = UiBind::Control<engine::Text>(*view, "text_physicalDefense");
    _textMagicDefense = UiBind::Control<engine::Text>(*view, "text_magicDefense");
    _textAttackSpeed = UiBind::Control<engine::Text>(*view, "text_attackSpeed");
    _textRadarRadius = UiBind::Control<engine::Text>(*view, "text_radarRadius");
    _textConsumeEnegry = UiBind::Control<engine::Text>(*view, "text_consumeEnegry");
    _textEqMax = UiBind::Control<engine::Text>(*view, "text_eqMax");
}

void Page_Hero::View_HeroCardInfoWin::View_Stats::Fill(const HeroCard& card) {
    const HeroBaseInfo& info = card.HeroBaseInfo;
    const CombatUnitData& stats = card.CombatUnitData;
    // Looked up and checked before any label is written, so the exception leaves the old contents
    // whole.
    const HeroClassData* classRow = Game::ConfigSO().HeroClassDataSo.GetHeroClassData(info.CombatHeroClass);
    if (!classRow)
        throw std::out_of_range("hero class " + engine::FormatInt(static_cast<int>(info.CombatHeroClass)) +
                                " has no class row");
    UiBind::SetText(_textHeroClass, classRow->Name);
    // The label is written for these two types; another value would leave its earlier text
    // standing.
    if (stats.DamageType == DamageType::Physical)
        UiBind::SetText(_textDamageType, "物理");
    else if (stats.DamageType == DamageType::Magic)
        UiBind::SetText(_textDamageType, "法术");
    UiBind::SetText(_textDamage, engine::FormatInt(stats.InitDamage));
    UiBind::SetText(_textHealth, engine::FormatInt(stats.InitHPMax));
    UiBind::SetText(_textPhysicalDefense, engine::FormatInt(stats.InitPhysicalDefense));
    UiBind::SetText(_textMagicDefense, engine::FormatInt(stats.InitMagicDefense));
    // Attack speed and radar radius go through FormatFloat, unlike the integer values around them.
    UiBind::SetText(_textAttackSpeed, engine::FormatFloat(stats.InitAttackSpeed));
    UiBind::SetText(_textRadarRadius, engine::FormatFloat(stats.InitRadarRadius));
    // These two come from the hero's base info, not from the combat data used above.
    UiBind::SetText(_textConsumeEnegry, engine::FormatInt(info.ConsumeEnergy));
    UiBind::SetText(_textEqMax, engine::FormatInt(info.EqMax));
}
