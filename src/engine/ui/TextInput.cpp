/*
 * Edits text stored as UTF-8 bytes under a limit counted in code points. Changes to the text end
 * in Show, which updates the display component and the placeholder's visibility. Focus is not
 * stored here: it belongs to the UI system, which feeds typed text to Append and Backspace.
 */
#include "engine/ui/TextInput.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Text.h"

#include <stdexcept>

namespace engine {
namespace {

// The byte length of the first `count` code points (an invalid byte counts as one).
std::size_t PrefixBytes(std::string_view text, std::size_t count) {
    // Stepping by whole code points keeps a cut from splitting a multi-byte character. For "aé", 3
    // bytes long, a count of 1 gives 1 and a count of 2 gives 3.
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        char32_t cp = 0;
        NextCodePoint(text, i, cp);
    }
    return i;
}

} // namespace

void TextInput::SetText(std::string text) {
    text.resize(PrefixBytes(text, static_cast<std::size_t>(_limit)));
    _text = std::move(text);
    Show();
}

void TextInput::SetCharacterLimit(int limit) {
    if (limit < 1)
        throw std::invalid_argument("a text field's character limit must be at least 1");
    _limit = limit;
    // Cuts the present text to the new limit.
    SetText(_text);
}

void TextInput::SetTextComponent(Text* text) {
    _textComponent = text;
    Show();
}

void TextInput::SetPlaceholder(Text* hint) {
    _placeholder = hint;
    Show();
}

bool TextInput::Append(std::string_view utf8) {
    std::size_t have = CodePointCount(_text);
    // The comparison keeps the unsigned subtraction from wrapping. With a limit of 64 and 60 code
    // points present, 4 more fit.
    std::size_t room = have >= static_cast<std::size_t>(_limit) ? 0 : static_cast<std::size_t>(_limit) - have;
    std::size_t take = PrefixBytes(utf8, room);
    _text.append(utf8.substr(0, take));
    Show();
    return take < utf8.size();
}

void TextInput::Backspace() {
    if (_text.empty())
        return;
    std::size_t count = CodePointCount(_text);
    // Removes one code point, so a letter followed by a combining accent loses the accent first.
    _text.resize(PrefixBytes(_text, count - 1));
    Show();
}

bool TextInput::IsFocused() const {
    if (IsDestroyed())
        return false;
    UiSystem* ui = Owner().GetScene().HasEngine() ? Owner().GetEngine().FindSystem<UiSystem>() : nullptr;
    return ui && ui->Focused() == this;
}

void TextInput::Focus() {
    if (IsDestroyed() || !Owner().GetScene().HasEngine())
        return;
    if (UiSystem* ui = Owner().GetEngine().FindSystem<UiSystem>())
        ui->SetFocus(this);
}

void TextInput::Show() {
    if (Text* text = _textComponent.Get())
        text->SetText(_text);
    if (Text* hint = _placeholder.Get())
        hint->Owner().SetActive(_text.empty());
}

void TextInput::RemapReferences(const ReferenceMap& map) {
    _textComponent = map.Remap(_textComponent);
    _placeholder = map.Remap(_placeholder);
}

} // namespace engine
