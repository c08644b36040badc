/*
 * Passes the typed gift code to the callback given at construction, without trimming or checking
 * it.
 */
#include "ui/setting/View_CDKey.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiBind.h"

Page_Setting::View_CDKey::View_CDKey(AOT::Views::IView* view,
                                     std::function<void(const std::string&)> openCDKey, bool display)
    : UiBase(view, display, "View_CDKey"), _openCDKey(std::move(openCDKey)) {
    _textInput = UiBind::Control<engine::Text>(*view, "text_input");
    UiBind::OnClickSilent(view->Get<engine::Button>("btn_get"), [this] { Open(); });
}

void Page_Setting::View_CDKey::Open() {
    const engine::Text* input = _textInput.Get();
    // If the text control is gone, an empty string is sent instead. The callback itself must be
    // set, as calling an empty std::function throws.
    _openCDKey(input ? input->GetText() : std::string());
}
