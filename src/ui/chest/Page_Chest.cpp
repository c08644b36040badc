/*
 * Runs the chest tab around one piece of state, SelectedChestId. The chest buttons write it, and
 * the two open buttons read it and pass it to PlayerDataController, or send a tip when it is
 * kNoChest. Opening does not touch the count texts here; they are rewritten when
 * P_ChestManager_Update arrives. Hiding the page resets the choice, the cues and the merchant
 * window together.
 */
#include "ui/chest/Page_Chest.h"

#include "core/assets/AudioManager.h"
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/app/App.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/chests/ChestManager.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"
#include "ui/UiTalk.h"
#include "ui/chest/View_Merchant.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int kNoChestChosenTip = 3;
constexpr int kMerchantMove = 15;

} // namespace

Page_Chest::Page_Chest(AOT::Views::IView* view, MenuActions actions, std::unique_ptr<engine::IRandom> talk,
                       bool display)
    : UiBase(view, display, "Page_Chest"), _actions(actions.WithFallbacks()), _talk(std::move(talk)) {
    // Tests the member and not the parameter, which is already null here because it was moved from
    // in the initializer list.
    if (!_talk)
        throw std::invalid_argument("Page_Chest: talk = null!");
    engine::Button& btnQQ = view->Get<engine::Button>("btn_QQ");
    // Must exist before the first OnUiHide, which calls Hide on it without a check.
    _viewMerchant = std::make_unique<View_Merchant>(&view->Get<AOT::Views::View>("view_merchant"), false);
    engine::Button& btnMerchant = view->Get<engine::Button>("btn_merchant");
    engine::Button& btnOpenChest = view->Get<engine::Button>("btn_OpenChest");
    engine::Button& btnOpen5Chest = view->Get<engine::Button>("btn_Open5Chest");
    for (int kind = 0; kind < 5; ++kind) {
        const std::string k = std::to_string(kind);
        // The kind is captured by value, so each button keeps its own number after the loop
        // variable is gone.
        UiBind::OnClick(view->Get<engine::Button>("btn_chest" + k), [this, kind] {
            SelectedChestId = kind;
            SetCue(kind);
        });
    }
    for (std::size_t i = 0; i < _cues.size(); ++i) {
        // One index serves both arrays: for i = 2 the children are img_cue2 and text_chest2C.
        _cues[i] = UiBind::Object(*view, "img_cue" + std::to_string(i));
        _textChestCounts[i] = UiBind::Control<engine::Text>(*view, "text_chest" + std::to_string(i) + "C");
    }
    _textMerchantTalk = UiBind::Control<engine::Text>(*view, "text_merchantTalk");
    _textMeinvTalk = UiBind::Control<engine::Text>(*view, "text_meinvTalk");

    UiBind::OnClick(btnQQ, [this] {
        // The link is asked for at each click and not stored at construction, so the answer is the
        // one valid at that moment.
        const std::string link = _actions.chatGroupLink();
        if (link.empty())
            engine::Log::Info("Page_Chest: no chat-group link is set");
        else
            engine::App::Of(GetGameObject().GetEngine()).OpenUrl(link);
    });
    // Bound silently because this button plays a move sound of its own in place of the click.
    UiBind::OnClickSilent(btnMerchant, [this] {
        Game::AudioManager().PlayMoves(kMerchantMove);
        _viewMerchant->Show();
    });
    UiBind::OnClick(btnOpenChest, [this] { OpenChest(); });
    UiBind::OnClick(btnOpen5Chest, [this] { Open5Chest(); });

    using AOT::Utls::ObjectBag;
    // All three registrations below end with the view's lifetime, as their handlers use members of
    // this page.
    const engine::Lifetime life = view->GetView().Life();
    Game::RegEvent(GameEvents::P_ChestManager_Update, life, [this](const ObjectBag&) { SetChests(); });
    Game::RegEvent(GameEvents::NPCmerchant_Talk, life, [this](const ObjectBag&) {
        UiBind::SetText(_textMerchantTalk,
                        DrawTalkLine(*_talk, Game::Config().NPCMerchant, "Config.NPCMerchant"));
    });
    Game::RegEvent(GameEvents::NPCmeinv_Talk, life, [this](const ObjectBag&) {
        UiBind::SetText(_textMeinvTalk, DrawTalkLine(*_talk, Game::Config().NPCMeinv, "Config.NPCMeinv"));
    });
}

Page_Chest::~Page_Chest() = default;

void Page_Chest::OpenChest() {
    // kNoChest is 99, outside the kinds 0 to 4, so it cannot be mistaken for a chest.
    if (SelectedChestId == kNoChest)
        Game::SendEvent(GameEvents::showTips, kNoChestChosenTip);
    else
        Game::GetController<PlayerDataController>().OpenChest(SelectedChestId, true);
}

// Differs from OpenChest only in the flag handed to the controller: true asks for one chest, false
// for up to five.
void Page_Chest::Open5Chest() {
    if (SelectedChestId == kNoChest)
        Game::SendEvent(GameEvents::showTips, kNoChestChosenTip);
    else
        Game::GetController<PlayerDataController>().OpenChest(SelectedChestId, false);
}

void Page_Chest::SetCue(int index) {
    for (const auto& cue : _cues)
        UiBind::SetActive(cue, false);
    // An index outside 0 to 4 leaves every cue hidden; 99, for instance, fails the upper bound.
    // The negative case is excluded before the cast, which would turn it into a huge index.
    if (index >= 0 && index < static_cast<int>(_cues.size()))
        UiBind::SetActive(_cues[static_cast<std::size_t>(index)], true);
}

void Page_Chest::OnUiHide() {
    // Cleared along with the cues, so a page shown again cannot open a kind that is no longer
    // marked.
    SelectedChestId = kNoChest;
    for (const auto& cue : _cues)
        UiBind::SetActive(cue, false);
    _viewMerchant->Hide();
}

void Page_Chest::SetChests() {
    const auto& chests = Game::World().PlayerData().ChestManager().Chests();
    // The number of texts sets the range, so Chests() must hold at least five counts, ordered by
    // kind.
    for (std::size_t i = 0; i < _textChestCounts.size(); ++i)
        UiBind::SetText(_textChestCounts[i], engine::FormatInt(chests[i]));
}
