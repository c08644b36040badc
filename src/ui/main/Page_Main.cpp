/*
 * Drives the main page: choosing a stage type and group, starting or skipping a war, and showing
 * records, story attempts and two talkers' lines. Clicks go out through the MenuActions callbacks,
 * while profile changes come back as events that rewrite single labels. The selected group id is
 * the state shared by starting and both ways of skipping. Skipping by advertisement takes two
 * steps, a request from the button and a completion when the reward event arrives.
 */
#include "ui/main/Page_Main.h"

#include "core/assets/AudioManager.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/wealth/StoryStageIdManager.h"
#include "profile/wealth/StoryStageTimes.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"
#include "ui/UiTalk.h"
#include "ui/main/View_GroupField.h"

#include <stdexcept>
#include <string>

namespace {

// Given to playRewardVideoAd for a war skip; the skip itself waits for AdOnRewardVerify_1.
constexpr int kSkipWarReward = 1;
// Given to playRewardVideoAd by the story advertisement button, to tell that request from a war
// skip.
constexpr int kStoryAttemptReward = 3;
// Sent with showTips when the selected group has no attempts left.
constexpr int kNoAttemptTip = 13;

// Fetched anew at each use instead of being cached, so the handlers follow the world's current
// profile.
PlayerData& Profile() {
    return Game::World().PlayerData();
}

} // namespace

// The fallbacks are applied before the actions are stored, since the handlers below call them
// unchecked; _help1 gets its check at the click instead.
Page_Main::Page_Main(AOT::Views::IView* view, Callback toPageWar, Callback help1, MenuActions actions,
                     std::unique_ptr<engine::IRandom> talk, bool display)
    : UiBase(view, display, "Page_Main"), _toPageWar(std::move(toPageWar)), _help1(std::move(help1)),
      _actions(actions.WithFallbacks()), _talk(std::move(talk)) {
    // The generator is mandatory because both talk handlers dereference it without a test.
    if (!_talk)
        throw std::invalid_argument("Page_Main: talk = null!");
    // Label names count from 1 and the array from 0, so index 0 holds text_stageRecord1.
    for (std::size_t i = 0; i < _textStageRecord.size(); ++i)
        _textStageRecord[i] =
            UiBind::Control<engine::Text>(*view, "text_stageRecord" + std::to_string(i + 1));
    engine::Button& btnStage = view->Get<engine::Button>("btn_stage");
    engine::Button& btnStartStage = view->Get<engine::Button>("btn_startStage");
    engine::Button& btnStoryStage = view->Get<engine::Button>("btn_storyStage");
    engine::Button& btnStartStoryStage = view->Get<engine::Button>("btn_startStoryStage");
    engine::Button& btnStoryStageAd = view->Get<engine::Button>("btn_storyStageAd");
    // The objects behind these three buttons are kept because later calls show and hide them; the
    // other buttons are needed just for wiring.
    _btnStartStage = &btnStartStage.Owner();
    _btnStartStoryStage = &btnStartStoryStage.Owner();
    _btnStoryStageAd = &btnStoryStageAd.Owner();
    _textXiaobing = UiBind::Control<engine::Text>(*view, "text_xiaobing");
    _textDafashi = UiBind::Control<engine::Text>(*view, "text_dafashi");
    _textStoryTimes = UiBind::Control<engine::Text>(*view, "text_storyTimes");
    _textStoryBoss = UiBind::Control<engine::Text>(*view, "text_storyBoss");
    engine::Button& btnSkipWarByPaying = view->Get<engine::Button>("btn_skipWarByPaying");
    engine::Button& btnSkipWarByFree = view->Get<engine::Button>("btn_skipWarByFree");
    for (const char* unused : {"btn_LoadAd", "btn_PlayAd", "btn_resetSaves", "btn_dailyReset"})
        view->Get<engine::Button>(unused);
    // The group view reports a choice through this callback, which makes the page the holder of
    // the selected id.
    _viewGroupField = std::make_unique<View_GroupField>(
        &view->Get<AOT::Views::View>("view_groupField"), [this](int k) { SetSelectedGroupId(k); }, true);
    engine::Button& btnHelp = view->Get<engine::Button>("btn_help");

    UiBind::OnClick(btnStage, [this] { ShowButton(0); });
    UiBind::OnClick(btnStoryStage, [this] { ShowButton(1); });
    UiBind::OnClick(btnStartStage, [this] { StartWar(); });
    UiBind::OnClick(btnStartStoryStage, [this] { StartWar(); });
    UiBind::OnClick(btnSkipWarByPaying, [this] { SkipWarByPaying(); });
    UiBind::OnClick(btnSkipWarByFree, [this] { SkipWarByPlayAd(); });
    UiBind::OnClick(btnStoryStageAd, [this] { _actions.playRewardVideoAd(kStoryAttemptReward); });
    UiBind::OnClick(btnHelp, [this] {
        if (_help1)
            _help1();
    });

    using AOT::Utls::ObjectBag;
    // The handlers capture this, so their registrations are bound to the view's lifetime.
    const engine::Lifetime life = view->GetView().Life();
    Game::RegEvent(GameEvents::PlayerData_StageRecordManager_Update, life,
                   [this](const ObjectBag&) { SetStageRecord(); });
    Game::RegEvent(GameEvents::P_StoryStageTimes_Update, life,
                   [this](const ObjectBag&) { SetStoryStageTimes(); });
    // Visibility comes from the event's first value, not from a profile lookup.
    Game::RegEvent(GameEvents::P_StoryStageTimesAd_Update, life,
                   [this](const ObjectBag& bag) { UiBind::SetActive(_btnStoryStageAd, bag.GetBool(0)); });
    Game::RegEvent(GameEvents::P_StoryStageId_Update, life, [this](const ObjectBag&) { SetStoryStageId(); });
    // Second step of the advertisement skip that SkipWarByPlayAd begins.
    Game::RegEvent(GameEvents::AdOnRewardVerify_1, life, [this](const ObjectBag&) { SkipWarByFree(); });
    Game::RegEvent(GameEvents::NPCxiaobing_Talk, life, [this](const ObjectBag&) { SetNPCxiaobingTalk(); });
    Game::RegEvent(GameEvents::NPCdafashi_Talk, life, [this](const ObjectBag&) { SetNPCdafashiTalk(); });
}

Page_Main::~Page_Main() = default;

// Both start buttons are hidden at each showing, so the player has to pick a stage type again
// before starting.
void Page_Main::OnUiShow() {
    UiBind::SetActive(_btnStartStage, false);
    UiBind::SetActive(_btnStartStoryStage, false);
    Game::GetController<PlayerDataController>().JudgeStoryStageAdTimes();
}

// The sound plays at each call, even when the group is already selected. The id takes effect
// later, when a war is started or skipped.
void Page_Main::SetSelectedGroupId(int id) {
    Game::AudioManager().PlayClick();
    _selectedGroupId = id;
}

// Hiding both first means at most one start button shows: 0 gives the stage button, 1 the story
// button. Another value still reaches setStageType but leaves both hidden.
void Page_Main::ShowButton(int s) {
    _actions.setStageType(s);
    UiBind::SetActive(_btnStartStage, false);
    UiBind::SetActive(_btnStartStoryStage, false);
    if (s == 1)
        UiBind::SetActive(_btnStartStoryStage, true);
    else if (s == 0)
        UiBind::SetActive(_btnStartStage, true);
}

// The page change is passed along, not made here, so the startWar action decides when to call it.
void Page_Main::StartWar() {
    _actions.startWar(_selectedGroupId, _toPageWar);
}

void Page_Main::SkipWarByPaying() {
    _actions.skipWar(_selectedGroupId, true);
}

void Page_Main::SkipWarByPlayAd() {
    // Attempts are checked before the advertisement is requested: with 1 left it is requested,
    // with 0 the tip appears instead.
    if (Profile().GroupTimesManager().Get(_selectedGroupId) > 0)
        _actions.playRewardVideoAd(kSkipWarReward);
    else
        Game::SendEvent(GameEvents::showTips, kNoAttemptTip);
}

// Uses the group selected when the reward event arrives; false marks the skip as unpaid.
void Page_Main::SkipWarByFree() {
    _actions.skipWar(_selectedGroupId, false);
}

void Page_Main::SetStageRecord() {
    const auto& records = Profile().StageRecordManager().StageRecord();
    // The label count sets the loop's length, so the records must have an entry for each label.
    for (std::size_t i = 0; i < _textStageRecord.size(); ++i)
        UiBind::SetText(_textStageRecord[i], engine::FormatInt(records[i]));
}

void Page_Main::SetStoryStageTimes() {
    const int times = Profile().StoryStageTimes().Times();
    UiBind::SetText(_textStoryTimes, "今日剩余次数：" + engine::FormatInt(times));
    // The boss name shows while attempts remain: 1 shows it, 0 hides it.
    if (engine::Text* boss = _textStoryBoss.Get())
        boss->Owner().SetActive(times > 0);
}

// Changes the boss label's text alone; its visibility belongs to SetStoryStageTimes.
void Page_Main::SetStoryStageId() {
    const int id = Profile().StoryStageIdManager().StoryStageId();
    UiBind::SetText(_textStoryBoss, Game::ConfigSO().StoryStageManager.GetStoryStageDataSO(id).StoryName);
}

// Shares one random source with the other talker.
void Page_Main::SetNPCxiaobingTalk() {
    UiBind::SetText(_textXiaobing, DrawTalkLine(*_talk, Game::Config().NPCXiaobing, "Config.NPCXiaobing"));
}

void Page_Main::SetNPCdafashiTalk() {
    UiBind::SetText(_textDafashi, DrawTalkLine(*_talk, Game::Config().NPCDafashi, "Config.NPCDafashi"));
}
