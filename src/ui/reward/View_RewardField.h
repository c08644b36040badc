#pragma once

#include "core/views/ListViewUi.h"
#include "engine/base/Handle.h"
#include "ui/reward/Window_Reward.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The reward window's body: seven amount rows (each text in its own row object) and two item lists on one
// scroll view.
class Window_Reward::View_RewardField final : public AOT::BaseUis::UiBase {
public:
    static constexpr std::size_t kRows = 7; // YuanBao, YuQue, chests of kinds 0 to 4

    View_RewardField(AOT::Views::IView* view, bool display);
    ~View_RewardField() override;

    // The seven sums over the bundles; a sum other than 0 shows its row with the sum, a 0 leaves its row as
    // it is. Chest kinds above 4 are not shown.
    void SetBaseReward(const std::vector<ChestRewardData>& rewards);
    // Rebuilt: one item per (hero id, count) pair with a count other than 0, bundle by bundle, in map order;
    // the same hero in two bundles gives two items. An id missing from its table throws at that item.
    void SetHeroList(const std::vector<ChestRewardData>& rewards);
    void SetTecList(const std::vector<ChestRewardData>& rewards);
    // Every amount text empty, every row hidden; the lists stay until the next fill.
    void ResetBaseReward();

    std::size_t HeroItemCount() const { return _heroList->List().size(); }
    std::size_t TecItemCount() const { return _tecList->List().size(); }

private:
    std::array<engine::Handle<engine::Text>, kRows> _texts;
    std::unique_ptr<AOT::BaseUis::ListViewUi<Prefab_HeroReward>> _heroList;
    std::unique_ptr<AOT::BaseUis::ListViewUi<Prefab_TecReward>> _tecList;
};
