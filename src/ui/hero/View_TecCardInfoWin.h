#pragma once

#include "ui/hero/Page_Hero.h"

#include <functional>
#include <memory>
#include <optional>

// The tech-card window: the card's picture, title, effect, level, duplicates and the next level's costs,
// with the button that raises the level. It keeps the card's tech id and looks the card up at every refill;
// with no card kept a refill does nothing.
class Page_Hero::View_TecCardInfoWin final : public AOT::BaseUis::UiBase {
public:
    class View_BaseInfo;

    View_TecCardInfoWin(AOT::Views::IView* view, std::function<void()> onExit, bool display);
    ~View_TecCardInfoWin() override;

    void SetTecCard(int tecId);
    // Fills again from the card of the kept id ("P_TecCard_Update", also while hidden).
    void Refill();
    std::optional<int> TecId() const { return _tecId; }

private:
    std::optional<int> _tecId;
    std::unique_ptr<View_BaseInfo> _viewBaseInfo;
};
