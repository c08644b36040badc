#pragma once

#include "core/views/ListViewUi.h"

#include <memory>

// The upgrade window's list: one item per unlocked tech of the run, in unlock order, rebuilt at every
// "Stage_TecManager_TecList_Update".
class View_UpgradeTecField final : public AOT::BaseUis::UiBase {
public:
    class TecPrefab;

    View_UpgradeTecField(AOT::Views::IView* view, bool display);
    ~View_UpgradeTecField() override;

    void SetList();
    const std::vector<std::unique_ptr<TecPrefab>>& Items() const;

private:
    std::unique_ptr<AOT::BaseUis::ListViewUi<TecPrefab>> _tecList;
};
