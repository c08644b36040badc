#pragma once

#include "engine/base/Handle.h"
#include "ui/setting/Page_Setting.h"

#include <string>

namespace engine {
class Text;
}

// The signed-in player's backend id and nickname; the avatar image is looked up and left as it is.
class Page_Setting::View_PlayerInfo final : public AOT::BaseUis::UiBase {
public:
    View_PlayerInfo(AOT::Views::IView* view, bool display);
    void SetUser(const std::string& id, const std::string& nickname);

private:
    engine::Handle<engine::Text> _textId;
    engine::Handle<engine::Text> _textNickname;
};
