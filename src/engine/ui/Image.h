#pragma once

#include "engine/ui/UiTypes.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace engine {

// A picture with a tint, drawn over its rectangle; with no sprite it draws nothing (and still blocks the
// pointer when blocksPointer is set, which is how full-screen overlays stop taps). The fill amount (0..1)
// draws only that part, for bars.
class Image : public Widget {
public:
    Image() : Widget(true) {}

    const std::optional<SpriteId>& Sprite() const { return _sprite; }
    void SetSprite(std::optional<SpriteId> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; NaN gives 0.
    void SetFillAmount(float amount);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    std::optional<SpriteId> _sprite;
    Color _color{};
    float _fillAmount = 1;
};

} // namespace engine
