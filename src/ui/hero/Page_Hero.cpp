/*
 * Connects the card grids with the two detail windows. A tap in a grid calls back with a card id,
 * and the page shows the matching window and then fills it. Hiding the page rebuilds the grids and
 * raises OnPageHeroClose, which the page itself listens to in order to close the hero window.
 */
#include "ui/hero/Page_Hero.h"

#include "core/views/View.h"
#include "ui/hero/View_CardGroup.h"
#include "ui/hero/View_HeroCardInfoWin.h"
#include "ui/hero/View_Tec.h"
#include "ui/hero/View_TecCardInfoWin.h"

Page_Hero::Page_Hero(AOT::Views::IView* view, bool display) : UiBase(view, display, "Page_Hero") {
    auto& cardGroup = view->Get<AOT::Views::View>("view_cardGroup");
    // Both this view and _viewTec are built on the same child, view_cardGroup, while each window
    // has its own.
    _viewCardGroup = std::make_unique<View_CardGroup>(
        &cardGroup, [this](int heroId) { ShowHeroCardInfo(heroId); }, true);
    _viewHeroCardInfoWin = std::make_unique<View_HeroCardInfoWin>(
        &view->Get<AOT::Views::View>("view_heroCardInfoWin"), [this] { CloseHeroInfoWin(); }, false);
    _viewTec = std::make_unique<View_Tec>(
        &cardGroup, [this](int tecId) { ShowTecInfo(tecId); }, true);
    _viewTecCardInfoWin = std::make_unique<View_TecCardInfoWin>(
        &view->Get<AOT::Views::View>("view_tecCardInfoWin"), [this] { CloseTecInfoWin(); }, false);
    // Subscribed after the hero window is built, because the handler calls Hide on it without a
    // check.
    _closeOnHide = OnPageHeroClose.Subscribe([this] { CloseHeroInfoWin(); });
}

Page_Hero::~Page_Hero() = default;

void Page_Hero::ShowHeroCardInfo(int heroId) {
    _viewHeroCardInfoWin->Show();
    _viewHeroCardInfoWin->SetHeroCard(heroId);
}

void Page_Hero::ShowTecInfo(int tecId) {
    _viewTecCardInfoWin->Show();
    _viewTecCardInfoWin->SetTecCard(tecId);
}

void Page_Hero::CloseHeroInfoWin() {
    _viewHeroCardInfoWin->Hide();
}

void Page_Hero::CloseTecInfoWin() {
    _viewTecCardInfoWin->Hide();
}

void Page_Hero::OnUiHide() {
    _viewCardGroup->SetGroup();
    _viewTec->SetCards();
    OnPageHeroClose.Raise();
}
