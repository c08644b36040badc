#pragma once

#include "engine/base/Component.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteId.h"

#include <optional>
#include <vector>

namespace engine {

class Scene;

// Draws one picture at its object's transform (scale and z rotation come from the transform). A renderer
// without a sprite, disabled, or on an inactive object draws nothing.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer() = default;

    const std::optional<SpriteId>& Sprite() const { return _sprite; }
    void SetSprite(std::optional<SpriteId> sprite) { _sprite = std::move(sprite); }
    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flipX) { _flipX = flipX; }

    // Whether it draws this frame: enabled, on an active live object, with a sprite.
    bool Visible() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "engine::SpriteRenderer"; }

private:
    std::optional<SpriteId> _sprite;
    Color _color;
    bool _flipX = false;
};

// The visible renderers of a scene in draw order, back to front: larger world z first (farther from the
// camera), equal z in creation order (a later one draws on top).
std::vector<const SpriteRenderer*> CollectDrawList(const Scene& scene);

} // namespace engine
