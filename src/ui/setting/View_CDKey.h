#pragma once

#include "engine/base/Handle.h"
#include "ui/setting/Page_Setting.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

// The gift-code entry: btn_get sends the text typed into the field (even empty) to the gift-code service;
// no click sound. The answer comes back as tips and the reward window.
class Page_Setting::View_CDKey final : public AOT::BaseUis::UiBase {
public:
    View_CDKey(AOT::Views::IView* view, std::function<void(const std::string&)> openCDKey, bool display);
    void Open();

private:
    engine::Handle<engine::Text> _textInput;
    std::function<void(const std::string&)> _openCDKey;
};
