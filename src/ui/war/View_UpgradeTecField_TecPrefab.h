#pragma once

#include "engine/base/Handle.h"
#include "ui/war/View_UpgradeTecField.h"

class StageTec;
namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// One tech of the upgrade list: title, level and limit, description, the effect now and at the next level,
// the next level's costs, and the upgrade button (which goes through the run's controller by the tech's id).
class View_UpgradeTecField::TecPrefab final : public AOT::BaseUis::UiBase {
public:
    // display false binds without showing (the template's own check).
    TecPrefab(AOT::Views::IView* view, bool display);

    void Set(const StageTec& tec);
    // The run's tech of this item's id upgraded (tips 28, 24, 27 or 29); nothing once the tech is gone.
    static void UpGrade(int tecId);

    int TecId() const { return _tecId; }

private:
    int _tecId = -1; // the tech shown, looked up again at the upgrade
    engine::Handle<engine::GameObject> img_img;
    engine::Handle<engine::Text> text_title;
    engine::Handle<engine::Text> text_level;
    engine::Handle<engine::Text> text_levelLimit;
    engine::Handle<engine::Text> text_info;
    engine::Handle<engine::Text> text_effectA;
    engine::Handle<engine::Text> text_effectB;
    engine::Handle<engine::Text> text_costCoin;
    engine::Handle<engine::Text> text_costExp;
    engine::Handle<engine::Button> btn_up;
};
