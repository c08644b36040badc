/*
 * Binds the two texts and writes the id and nickname into them exactly as given.
 */
#include "ui/setting/View_PlayerInfo.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBind.h"

Page_Setting::View_PlayerInfo::View_PlayerInfo(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_PlayerInfo") {
    // Bound during construction, because Page_Setting calls SetUser from its own constructor soon
    // after building this view.
    _textId = UiBind::Control<engine::Text>(*view, "text_id");
    _textNickname = UiBind::Control<engine::Text>(*view, "text_nickname");
    view->Get<engine::Image>("img_avatar");
}

void Page_Setting::View_PlayerInfo::SetUser(const std::string& id, const std::string& nickname) {
    UiBind::SetText(_textId, id);
    UiBind::SetText(_textNickname, nickname);
}
