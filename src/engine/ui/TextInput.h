#pragma once

#include "engine/base/Handle.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Text;

// An editable one-line text field. A press on it takes the focus, a press elsewhere drops it; typed text goes
// to the focused field. The text is kept to the character limit (64 code points by default) and shown in its
// text child.
class TextInput : public Widget {
public:
    static constexpr int kDefaultCharacterLimit = 64;

    TextInput() : Widget(true) {}

    const std::string& GetText() const { return _text; }
    // Cut to the character limit on a whole character.
    void SetText(std::string text);
    int CharacterLimit() const { return _limit; }
    // Throws std::invalid_argument below 1.
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    // The hint: a Text whose object is shown only while the field is empty.
    Text* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Text* hint);

    // Adds what fits under the limit; returns whether anything was cut.
    bool Append(std::string_view utf8);
    // Removes the last character.
    void Backspace();

    bool IsFocused() const;
    void Focus();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void Awake() override { Show(); }

private:
    void Show();

    std::string _text;
    int _limit = kDefaultCharacterLimit;
    Handle<Text> _textComponent;
    Handle<Text> _placeholder;
};

} // namespace engine
