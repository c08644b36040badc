#pragma once

#include "engine/base/Handle.h"
#include "ui/chest/Page_Chest.h"

#include <memory>

namespace engine {
class Text;
}

// The merchant window: the offers, the refresh button and its YuQue price.
class Page_Chest::View_Merchant final : public AOT::BaseUis::UiBase {
public:
    class View_Goods;
    class GoodsPrefab;

    View_Merchant(AOT::Views::IView* view, bool display);
    ~View_Merchant() override;

    View_Goods& Goods() const { return *_viewGoods; }

private:
    engine::Handle<engine::Text> _textResetCost;
    std::unique_ptr<View_Goods> _viewGoods;
};
