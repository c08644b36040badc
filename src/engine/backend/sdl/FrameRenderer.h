#pragma once

#include "engine/backend/sdl/RenderAssets.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/base/Vec.h"
#include "engine/input/Letterbox.h"
#include "engine/ui/DrawList.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

class Scene;

// The pixel size of the label drawn on a placeholder picture of that pixel size; 0 when it is too small to
// draw.
float PlaceholderLabelPixels(const std::string& label, float width, float height);

// Draws one frame on an SDL renderer: the 1080 x 1920 screen letterboxed into the output, the field's
// sprites (through the main camera) and then the widget tree on top, in draw order. Pictures are drawn as
// placeholders (PlaceholderStyleFor) with a short label; texts in the CJK font, wrapped and aligned in their
// rectangles. Colours, alpha, fill amounts, rotation, flips and scroll-view clips apply.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, RenderAssets assets);

    // Clears the output and draws; the caller presents or reads back.
    void Draw(const Scene& scene, const DrawList& ui);

private:
    struct Placement {
        Vec2 centre;        // logical screen units
        Vec2 size;          // before rotation
        float rotation = 0; // degrees, counter-clockwise on the screen
        bool flipX = false;
    };
    void DrawField(const Scene& scene);
    void DrawPicture(const SpriteId& sprite, const Placement& at, Color tint, float fill);
    void DrawText(const DrawItem& item);
    void DrawLabel(const std::string& label, const Placement& at, Color color);
    // A textured (or plain) quad from local corners around the placement's centre.
    void DrawTexture(SDL_Texture* texture, const Placement& at, Vec2 lowerLeft, Vec2 upperRight, Color color);
    void FillPolygon(const std::vector<Vec2>& local, const Placement& at, Color color);
    SDL_FPoint ToPixel(Vec2 local, const Placement& at) const;
    bool SetClip(const std::optional<Rect>& clip);

    SDL_Renderer* _renderer;
    RenderAssets _assets;
    TextCache _texts;
    Letterbox _box;
    SDL_Rect _screenPixels{};
};

} // namespace engine
