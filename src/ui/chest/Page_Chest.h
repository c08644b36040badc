#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"
#include "ui/MenuActions.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
class IRandom;
class Text;
} // namespace engine

// The chests and merchant tab: the chest counts of kinds 0 to 4, a chosen kind to open one or up to five,
// the two characters' lines, the chat-group link and the merchant window.
class Page_Chest final : public AOT::BaseUis::UiBase {
public:
    class View_Merchant;
    static constexpr int kNoChest = 99;

    // `talk` is this page's stream: each line is drawn by a generator forked from it.
    Page_Chest(AOT::Views::IView* view, MenuActions actions, std::unique_ptr<engine::IRandom> talk,
               bool display);
    ~Page_Chest() override;

    // Tip 3 with no kind chosen; otherwise the profile opens one chest of the kind.
    void OpenChest();
    // The same for up to five chests.
    void Open5Chest();
    // Hides every cue, then shows the cue of that kind.
    void SetCue(int index);

    int SelectedChestId = kNoChest;
    View_Merchant& Merchant() const { return *_viewMerchant; }

protected:
    // Every hide, also of a hidden page: no kind chosen, every cue hidden, the merchant closed.
    void OnUiHide() override;

private:
    void SetChests();

    MenuActions _actions;
    std::unique_ptr<engine::IRandom> _talk;
    std::array<engine::Handle<engine::GameObject>, 5> _cues;
    std::array<engine::Handle<engine::Text>, 5> _textChestCounts;
    engine::Handle<engine::Text> _textMerchantTalk;
    engine::Handle<engine::Text> _textMeinvTalk;
    std::unique_ptr<View_Merchant> _viewMerchant;
};
