#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

// The rank window of a passed stage count: stages passed, the chests of the stage just passed and a drawn
// rank per cent; leave the war (click sound) or go on (silent).
class View_RankWin final : public AOT::BaseUis::UiBase {
public:
    View_RankWin(AOT::Views::IView* view, std::function<void()> onRankWinExit,
                 std::function<void()> onRankWinContinue, bool display);

    // The rank band [min, max) of a stage count in the normal or the story table; {0, 0} when the count is
    // not in it.
    struct Band {
        int min = 0;
        int max = 0;
    };
    static Band StageRank(int stageId);
    static Band StoryStageRank(int stageId);

protected:
    void OnUiShow() override;

private:
    engine::Handle<engine::Text> text_1;
    engine::Handle<engine::Text> text_2;
    engine::Handle<engine::Text> text_3;
    engine::Handle<engine::Button> btn_exitWar;
    engine::Handle<engine::Button> btn_closeWin;
};
