/*
 * Writes a hero's attack and skill into two pairs of texts. The attack depends on the hero's class
 * alone, the skill on class and star together. The two lookups are independent until the skill is
 * found missing, so a failed attack lookup does not keep the skill from being shown.
 */
#include "ui/war/View_SkillInfo.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "run/roster/StageHero.h"
#include "ui/UiBind.h"

#include <string>

View_SkillInfo::View_SkillInfo(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_SkillInfo") {
    text_name = UiBind::Control<engine::Text>(*view, "text_name");
    text_info = UiBind::Control<engine::Text>(*view, "text_info");
    text_nameN = UiBind::Control<engine::Text>(*view, "text_name0");
    text_infoN = UiBind::Control<engine::Text>(*view, "text_info0");
}

void View_SkillInfo::SetSkillInfo(const StageHero& hero) {
    const CombatHeroClass heroClass = hero.HeroBaseInfo.CombatHeroClass;
    // Built before the lookups because both error messages start with it.
    const std::string what = "View_SkillInfo: hero class " + engine::FormatInt(static_cast<int>(heroClass));
    const ConfigSO& configSO = Game::ConfigSO();
    if (const HeroClassData* classRow = configSO.HeroClassDataSo.GetHeroClassData(heroClass)) {
        UiBind::SetText(text_name, classRow->AttackName);
        UiBind::SetText(text_info, classRow->AttackDes);
    } else {
        // Logs and carries on, since the skill comes from another table.
        engine::Log::Error(what + " has no class row");
    }
    const SkillDataSO* skills = configSO.GetSkillDataSO(heroClass);
    // A class without a skill table and a table without this star both end as null and share one
    // error below.
    const SkillData* skill = skills ? skills->GetSkillData(hero.Star) : nullptr;
    if (!skill) {
        engine::Log::Error(what + " has no skill for star " + engine::FormatInt(hero.Star));
        return;
    }
    UiBind::SetText(text_nameN, skill->Name);
    UiBind::SetText(text_infoN, skill->Info);
}
