#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"
#include "ui/MenuActions.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class IRandom;
class Text;
} // namespace engine

// The home tab: pick a group, see its attempts and best stage, choose a normal war or the day's story stage,
// start it, or skip the group's war by paying YuQue or after a rewarded video; a second video buys a story
// attempt. Two characters say random lines when the idle-talk timer fires.
class Page_Main final : public AOT::BaseUis::UiBase {
public:
    class View_GroupField;
    using Callback = std::function<void()>;

    // `talk` is this page's stream: each line is drawn by a generator forked from it.
    Page_Main(AOT::Views::IView* view, Callback toPageWar, Callback help1, MenuActions actions,
              std::unique_ptr<engine::IRandom> talk, bool display);
    ~Page_Main() override;

    // Plays the click sound and keeps the group.
    void SetSelectedGroupId(int id);
    int SelectedGroupId() const { return _selectedGroupId; }
    // Writes the war kind (0 normal, 1 story) into the run state, then shows exactly its start button.
    void ShowButton(int s);
    void StartWar();
    void SkipWarByPaying();
    // With attempts left for the selected group: the video of reward 1; otherwise tip 13, no video.
    void SkipWarByPlayAd();
    // The video of reward 1 was watched: skips the group selected now.
    void SkipWarByFree();

    void SetStageRecord();
    void SetStoryStageTimes();
    void SetStoryStageId();
    void SetNPCxiaobingTalk();
    void SetNPCdafashiTalk();

protected:
    // Hides both start buttons, then has the profile announce again whether the story video is offered.
    void OnUiShow() override;

private:
    Callback _toPageWar;
    Callback _help1;
    MenuActions _actions;
    std::unique_ptr<engine::IRandom> _talk;
    int _selectedGroupId = 1;

    std::array<engine::Handle<engine::Text>, 3> _textStageRecord;
    engine::Handle<engine::GameObject> _btnStartStage;
    engine::Handle<engine::GameObject> _btnStartStoryStage;
    engine::Handle<engine::GameObject> _btnStoryStageAd;
    engine::Handle<engine::Text> _textXiaobing;
    engine::Handle<engine::Text> _textDafashi;
    engine::Handle<engine::Text> _textStoryTimes;
    engine::Handle<engine::Text> _textStoryBoss;
    std::unique_ptr<View_GroupField> _viewGroupField;
};
