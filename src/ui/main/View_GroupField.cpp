/*
 * Links the three group buttons to the page's select callback and keeps the selection marks and
 * attempt counts on screen. A tap passes the group number to the callback and then moves the mark,
 * while the counts are rewritten from the profile each time the group manager's update event
 * arrives. The constructor sets neither the counts nor a mark, so both wait for an event, a tap or
 * a direct call.
 */
#include "ui/main/View_GroupField.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"

#include <string>

Page_Main::View_GroupField::View_GroupField(AOT::Views::IView* view, std::function<void(int)> select,
                                            bool display)
    : UiBase(view, display, "View_GroupField") {
    // Scene names count from 1 and the arrays from 0: group 3 is text_group3times and obj_cue3,
    // kept at index 2.
    for (int k = 1; k <= 3; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        _textTimes[i] = UiBind::Control<engine::Text>(*view, "text_group" + std::to_string(k) + "times");
        _cues[i] = UiBind::Object(*view, "obj_cue" + std::to_string(k));
    }
    // k is captured by value, because the loop variable no longer exists when a tap arrives.
    for (int k = 1; k <= 3; ++k)
        UiBind::OnClickSilent(view->Get<engine::Button>("btn_select" + std::to_string(k)), [this, select, k] {
            select(k);
            SetCue(k);
        });
    Game::RegEvent(GameEvents::PlayerData_GroupManager_Update, view->GetView().Life(),
                   [this](const AOT::Utls::ObjectBag&) { SetGroupTimes(); });
}

void Page_Main::View_GroupField::SetCue(int k) {
    for (const auto& cue : _cues)
        UiBind::SetActive(cue, false);
    if (k >= 1 && k <= 3)
        UiBind::SetActive(_cues[static_cast<std::size_t>(k - 1)], true);
}

void Page_Main::View_GroupField::SetGroupTimes() {
    const GroupTimesManager& times = Game::World().PlayerData().GroupTimesManager();
    for (int k = 1; k <= 3; ++k)
        UiBind::SetText(_textTimes[static_cast<std::size_t>(k - 1)], engine::FormatInt(times.Get(k)));
}
