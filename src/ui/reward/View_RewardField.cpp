/*
 * Turns a list of reward bundles into the amount rows and item lists of the reward window. Amounts
 * are added up over the bundles, while hero and tech rewards become separate items without
 * merging. SetBaseReward only turns rows on, so ResetBaseReward has to run before a refill; each
 * list clears itself when its own fill starts.
 */
#include "ui/reward/View_RewardField.h"

#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/chests/ChestRewardData.h"
#include "ui/UiBind.h"
#include "ui/UiLookups.h"
#include "ui/reward/Prefab_HeroReward.h"
#include "ui/reward/Prefab_TecReward.h"

#include <cstdint>

namespace {

// The order is shared with SetBaseReward: index 0 is YuanBao, 1 is YuQue and 2 + kind is a chest
// kind. The constructor reads one name for each of the kRows rows, so both must change together.
constexpr const char* kTextNames[] = {"text_yuanBao", "text_yuQue",  "text_chest0", "text_chest1",
                                      "text_chest2",  "text_chest3", "text_chest4"};

// Gives null when the handle no longer yields a text; both callers then leave the row's state
// alone.
engine::GameObject* RowOf(const engine::Handle<engine::Text>& text) {
    engine::Text* t = text.Get();
    return t ? t->Owner().Parent() : nullptr;
}

} // namespace

Window_Reward::View_RewardField::View_RewardField(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_RewardField") {
    for (std::size_t i = 0; i < kRows; ++i)
        _texts[i] = UiBind::Control<engine::Text>(*view, kTextNames[i]);
    _heroList = std::make_unique<AOT::BaseUis::ListViewUi<Prefab_HeroReward>>(view, "prefab_heroReward",
                                                                              "scroll", true, true);
    _tecList = std::make_unique<AOT::BaseUis::ListViewUi<Prefab_TecReward>>(view, "prefab_tecReward",
                                                                            "scroll", true, true);
}

// Defined here, where both prefab types are complete; the header only has them declared, and
// destroying the lists can need the full types.
Window_Reward::View_RewardField::~View_RewardField() = default;

void Window_Reward::View_RewardField::SetBaseReward(const std::vector<ChestRewardData>& rewards) {
    // The sums start at 0 and are 64-bit, which leaves headroom when many bundles are added.
    std::array<std::int64_t, kRows> sums{};
    for (const ChestRewardData& r : rewards) {
        sums[0] += r.YuanBao;
        sums[1] += r.YuQue;
        // Both bounds are needed, as a bundle may hold fewer than five kinds. A ChestCount of {2,
        // 0, 1} adds 2 to sums[2] and 1 to sums[4], and never touches sums[5] or sums[6].
        for (std::size_t kind = 0; kind < 5 && kind < r.ChestCount.size(); ++kind)
            sums[2 + kind] += r.ChestCount[kind];
    }
    for (std::size_t i = 0; i < kRows; ++i) {
        // The total is tested, not the single bundle: YuanBao of 10 and 0 in two bundles still
        // shows its row with 10.
        if (sums[i] == 0)
            continue;
        if (engine::GameObject* row = RowOf(_texts[i]))
            row->SetActive(true);
        UiBind::SetText(_texts[i], engine::FormatInt(sums[i]));
    }
}

void Window_Reward::View_RewardField::SetHeroList(const std::vector<ChestRewardData>& rewards) {
    // The old items are destroyed first, so a refill does not append to the previous occasion's
    // list.
    _heroList->ClearList([](Prefab_HeroReward& item) { item.Destroy(); });
    for (const ChestRewardData& r : rewards) {
        // A bundle can come without hero rewards, so the member is tested before it is
        // dereferenced.
        if (!r.HeroRewards)
            continue;
        for (const RewardCount& pair : *r.HeroRewards) {
            if (pair.Count == 0)
                continue;
            UiLookups::Hero(pair.Id); // a missing id fails here, before an item is made
            _heroList
                ->Instance([](AOT::Views::View& copy) { return std::make_unique<Prefab_HeroReward>(&copy); })
                .SetPrefab(pair.Id, pair.Count);
        }
    }
}

// Works like SetHeroList but on its own list and table, so either list can be refilled without
// disturbing the other.
void Window_Reward::View_RewardField::SetTecList(const std::vector<ChestRewardData>& rewards) {
    _tecList->ClearList([](Prefab_TecReward& item) { item.Destroy(); });
    for (const ChestRewardData& r : rewards) {
        if (!r.TecRewards)
            continue;
        for (const RewardCount& pair : *r.TecRewards) {
            if (pair.Count == 0)
                continue;
            // Called only for its throw: an unknown id stops the fill before Instance makes an
            // item for it. Items made earlier in the loop stay.
            UiLookups::Tec(pair.Id);
            _tecList
                ->Instance([](AOT::Views::View& copy) { return std::make_unique<Prefab_TecReward>(&copy); })
                .SetPrefab(pair.Id, pair.Count);
        }
    }
}

// Goes over every row whatever the last fill showed, so no record of the visible rows is needed.
void Window_Reward::View_RewardField::ResetBaseReward() {
    for (const auto& text : _texts) {
        UiBind::SetText(text, "");
        if (engine::GameObject* row = RowOf(text))
            row->SetActive(false);
    }
}
