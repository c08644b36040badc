/*
 * Shows a hero class's normal attack and its skill for each star. The texts depend on the card's
 * class alone, so two heroes of one class show the same ones. Fill takes the attack from the class
 * row and the skills from the class's own table.
 */
#include "ui/hero/View_SkillInfo.h"

#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/cards/HeroCard.h"
#include "ui/UiBind.h"

#include <stdexcept>
#include <string>

Page_Hero::View_HeroCardInfoWin::View_SkillInfo::View_SkillInfo(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_SkillInfo") {
    _textName = UiBind::Control<engine::Text>(*view, "text_name");
    _textInfo = UiBind::Control<engine::Text>(*view, "text_info");
    // With kStars at 6 this binds text_name0 to text_name5 and the matching infos; the names
    // without a number belong to the normal attack.
    for (int i = 0; i < kStars; ++i) {
        _textNames[static_cast<std::size_t>(i)] =
            UiBind::Control<engine::Text>(*view, "text_name" + std::to_string(i));
        _textInfos[static_cast<std::size_t>(i)] =
            UiBind::Control<engine::Text>(*view, "text_info" + std::to_string(i));
    }
}

void Page_Hero::View_HeroCardInfoWin::View_SkillInfo::Fill(const HeroCard& card) {
    const CombatHeroClass heroClass = card.HeroBaseInfo.CombatHeroClass;
    const std::string what = "hero class " + engine::FormatInt(static_cast<int>(heroClass));
    const ConfigSO& configSO = Game::ConfigSO();
    // Class row and skill table are both checked before the first text is set, so a failure in
    // either leaves the view unchanged.
    const HeroClassData* classRow = configSO.HeroClassDataSo.GetHeroClassData(heroClass);
    if (!classRow)
        throw std::out_of_range(what + " has no class row");
    const SkillDataSO* skills = configSO.GetSkillDataSO(heroClass);
    if (!skills)
        throw std::out_of_range(what + " has no skill table");
    UiBind::SetText(_textName, classRow->AttackName);
    UiBind::SetText(_textInfo, classRow->AttackDes);
    for (int i = 0; i < kStars; ++i) {
        const SkillData* skill = skills->GetSkillData(i);
        // This check comes while writing: if the row for star 3 is absent, the attack and stars 0
        // to 2 are already replaced.
        if (!skill)
            throw std::out_of_range(what + " has no skill row for star " + engine::FormatInt(i));
        UiBind::SetText(_textNames[static_cast<std::size_t>(i)], skill->Name);
        UiBind::SetText(_textInfos[static_cast<std::size_t>(i)], skill->Info);
    }
}
