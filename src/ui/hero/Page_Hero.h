#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Event.h"

#include <memory>

// The card collection tab: four grids of hero cards (one per group) and a grid of tech cards. A tap opens
// the card's window with its details and the button that raises it by one star or level.
class Page_Hero final : public AOT::BaseUis::UiBase {
public:
    class View_CardGroup;
    class View_Tec;
    class View_HeroCardInfoWin;
    class View_TecCardInfoWin;

    Page_Hero(AOT::Views::IView* view, bool display);
    ~Page_Hero() override;

    // Shows the hero-card window, then fills it with the card of that hero.
    void ShowHeroCardInfo(int heroId);
    // Shows the tech-card window, keeps the card's id in it and fills its body.
    void ShowTecInfo(int tecId);
    void CloseHeroInfoWin();
    void CloseTecInfoWin();

    // Raised at every hide of the page; closes the hero-card window.
    engine::Event<> OnPageHeroClose;

    View_CardGroup& CardGroup() const { return *_viewCardGroup; }
    View_Tec& Tec() const { return *_viewTec; }
    View_HeroCardInfoWin& HeroCardInfoWin() const { return *_viewHeroCardInfoWin; }
    View_TecCardInfoWin& TecCardInfoWin() const { return *_viewTecCardInfoWin; }

protected:
    // Every hide, also of a hidden page: both grids rebuilt, then OnPageHeroClose. The tech window stays.
    void OnUiHide() override;

private:
    std::unique_ptr<View_CardGroup> _viewCardGroup;
    std::unique_ptr<View_HeroCardInfoWin> _viewHeroCardInfoWin;
    std::unique_ptr<View_Tec> _viewTec;
    std::unique_ptr<View_TecCardInfoWin> _viewTecCardInfoWin;
    engine::Subscription _closeOnHide;
};
