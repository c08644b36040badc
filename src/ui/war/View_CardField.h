#pragma once

#include "core/views/ListViewUi.h"

#include <memory>

// The hero shop's offers, one item per offer of the run in list order, rebuilt at every
// "Stage_PubCardList_Set".
class View_CardField final : public AOT::BaseUis::UiBase {
public:
    class PubCardPrefab;

    View_CardField(AOT::Views::IView* view, bool display);
    ~View_CardField() override;

    void SetPubCardList();
    const std::vector<std::unique_ptr<PubCardPrefab>>& Items() const;

private:
    std::unique_ptr<AOT::BaseUis::ListViewUi<PubCardPrefab>> pubCardList;
};
