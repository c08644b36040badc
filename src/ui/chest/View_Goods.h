#pragma once

#include "core/views/ListViewUi.h"
#include "ui/chest/View_Merchant.h"

#include <memory>

// The merchant's offers, rebuilt from the profile's list at every "P_MerchantGoods_Update".
class Page_Chest::View_Merchant::View_Goods final : public AOT::BaseUis::UiBase {
public:
    View_Goods(AOT::Views::IView* view, bool display);
    ~View_Goods() override;

    void SetList();
    std::size_t Count() const { return _goodsList->List().size(); }

private:
    std::unique_ptr<AOT::BaseUis::ListViewUi<GoodsPrefab>> _goodsList;
};
