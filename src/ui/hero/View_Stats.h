#pragma once

#include "engine/base/Handle.h"
#include "ui/hero/View_HeroCardInfoWin.h"

namespace engine {
class Text;
}

// The hero window's class name, damage type and base stats.
class Page_Hero::View_HeroCardInfoWin::View_Stats final : public AOT::BaseUis::UiBase {
public:
    View_Stats(AOT::Views::IView* view, bool display);
    // A class without a class row throws std::out_of_range.
    void Fill(const HeroCard& card);

private:
    engine::Handle<engine::Text> _textHeroClass;
    engine::Handle<engine::Text> _textDamageType;
    engine::Handle<engine::Text> _textDamage;
    engine::Handle<engine::Text> _textHealth;
    engine::Handle<engine::Text> _textPhysicalDefense;
    engine::Handle<engine::Text> _textMagicDefense;
    engine::Handle<engine::Text> _textAttackSpeed;
    engine::Handle<engine::Text> _textRadarRadius;
    engine::Handle<engine::Text> _textConsumeEnegry;
    engine::Handle<engine::Text> _textEqMax;
};
