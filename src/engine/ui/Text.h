#pragma once

#include "engine/ui/UiTypes.h"
#include "engine/ui/Widget.h"

#include <string>
#include <string_view>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 text line or block. Does not block the pointer by default.
class Text : public Widget {
public:
    Text() : Widget(false) {}

    const std::string& GetText() const { return _text; }
    // Copied into the text's own room (kept between changes).
    void SetText(std::string_view text) { _text.assign(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    int FontSize() const { return _fontSize; }
    // Sizes below 1 are refused (std::invalid_argument).
    void SetFontSize(int size);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    std::string _text;
    Color _color{0, 0, 0, 1};
    int _fontSize = 30;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
};

} // namespace engine
