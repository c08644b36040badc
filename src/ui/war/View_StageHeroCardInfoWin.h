#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class View_BaseInfo;
class View_Equipments;
class View_SkillInfo;
class View_Stats;

// The hero card window: one roster hero's card, live stats, attack and skill, and its equipment; selling the
// hero, calling a fallen hero back. The battle is paused while it is shown. It keeps the hero's id and looks
// the hero up at each use: an id no longer in the roster shows and does nothing. Its refresh events redraw
// the kept hero also while hidden.
class View_StageHeroCardInfoWin final : public AOT::BaseUis::UiBase {
public:
    // sellStageCardAndHero gets the kept hero's id (the page hides this window, removes the hero and pays).
    View_StageHeroCardInfoWin(AOT::Views::IView* view, std::function<void(int heroId)> sellStageCardAndHero,
                              std::function<void()> help4, bool display);
    ~View_StageHeroCardInfoWin() override;

    void SetStageHero(int heroId) { _stageHero = heroId; }
    std::optional<int> HeroId() const { return _stageHero; }
    // Nothing without a hero in the roster; else the four views, then btn_callBack shown exactly for a Death
    // card.
    void SetStageCardInfoWin();
    // Resumes game time, then hides.
    void CloseWin();
    // Pays for one revive round less (the controller's tips), then btn_callBack follows the status.
    void CallBack();

    View_Equipments& Equipments() const { return *view_equipments; }

protected:
    // Pauses the battle and clears the equipment description.
    void OnUiShow() override;
    // Resumes the battle and forgets the chosen equipment.
    void OnUiHide() override;

private:
    void ShowCallBackForStatus();

    std::optional<int> _stageHero;
    std::unique_ptr<View_BaseInfo> view_baseInfo;
    std::unique_ptr<View_Stats> view_stats;
    std::unique_ptr<View_SkillInfo> view_skillInfo;
    std::unique_ptr<View_Equipments> view_equipments;
    engine::Handle<engine::Button> btn_closeWin;
    engine::Handle<engine::Button> btn_sell;
    engine::Handle<engine::Button> btn_callBack;
    engine::Handle<engine::GameObject> _callBackObject; // btn_callBack's object, shown for a Death card
    engine::Handle<engine::Text> text_callBackCost;
    engine::Handle<engine::Button> btn_help;
    std::function<void(int heroId)> _sellStageCardAndHero;
};
