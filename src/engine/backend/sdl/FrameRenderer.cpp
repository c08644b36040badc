/*
 * Turns a scene and a widget draw list into SDL calls for one frame. Draw first fits the logical
 * screen into the output, then paints the bars and background, the field's sprites and finally the
 * widgets, each under its clip. Pictures and texts alike are laid out as local corners around a
 * Placement's centre, and ToPixel flips, rotates and letterboxes those corners. The letterbox and
 * screen rectangle are set at the start of Draw and used by the other methods, so these work only
 * within it.
 */
#include "engine/backend/sdl/FrameRenderer.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr Color kBars{0, 0, 0, 1};
constexpr Color kBackground{0.16f, 0.17f, 0.19f, 1};
constexpr int kEllipseSegments = 40;
constexpr float kMinLabelPixels = 7;
constexpr float kMaxLabelPixels = 64;

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) {
        if (!(v > 0))
            return Uint8{0};
        return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The shape's outline in the unit square (u right, v up).
std::vector<Vec2> UnitShape(PlaceholderShape shape) {
    // Points go round the outline in order and the shape is convex; ClipRight and the triangle fan
    // in FillPolygon depend on both.
    switch (shape) {
    case PlaceholderShape::Box:
        return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    case PlaceholderShape::Diamond:
        return {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    case PlaceholderShape::Hexagon:
        return {{0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}, {0, 0.5f}};
    case PlaceholderShape::Ellipse:
        break;
    }
    std::vector<Vec2> points;
    // The loop stops before the full turn, so the first point is not repeated. With 40 segments
    // the points are 9 degrees apart.
    for (int i = 0; i < kEllipseSegments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipseSegments;
        points.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    return points;
}

// Keeps the part of a convex outline with u <= limit (the filled part of a bar).
std::vector<Vec2> ClipRight(const std::vector<Vec2>& points, float limit) {
    std::vector<Vec2> out;
    // Walks the edges, including the one from the last point back to the first, and adds a point
    // where an edge crosses the limit. The box at limit 0.25 becomes (0,0), (0.25,0), (0.25,1),
    // (0,1), still in order and convex.
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        bool aIn = a.x <= limit, bIn = b.x <= limit;
        if (aIn)
            out.push_back(a);
        if (aIn != bIn) {
            // One end is inside and the other is not, so the two x values differ and the division
            // is never by zero.
            float t = (limit - a.x) / (b.x - a.x);
            out.push_back({limit, a.y + t * (b.y - a.y)});
        }
    }
    return out;
}

// The weights add up to 1, so white gives 1; green counts most and blue least.
float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

} // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, RenderAssets assets)
    : _renderer(renderer), _assets(std::move(assets)), _texts(renderer, _assets.fontPath) {}

void FrameRenderer::Draw(const Scene& scene, const DrawList& ui) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _box = Letterbox::For(width, height);
    // The margin is rounded once and taken off both sides, which keeps the screen area centred in
    // whole pixels.
    SDL_Point topLeft{static_cast<int>(std::lround(_box.offsetX)),
                      static_cast<int>(std::lround(_box.offsetY))};
    _screenPixels = {topLeft.x, topLeft.y, width - 2 * topLeft.x, height - 2 * topLeft.y};

    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // A clip still set on the renderer would cut the background fill below.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Color bars = ToSdl(kBars), back = ToSdl(kBackground);
    SDL_SetRenderDrawColor(_renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawColor(_renderer, back.r, back.g, back.b, 255);
    SDL_RenderFillRect(_renderer, &_screenPixels);

    // DrawLabel and DrawText divide by the scale, so an output with no usable area gets just the
    // clear and the fill.
    if (_box.scale > 0) {
        if (SetClip(std::nullopt))
            DrawField(scene);
        for (const DrawItem& item : ui) {
            if (!SetClip(item.clip))
                continue;
            if (item.kind == DrawItem::Kind::Text) {
                DrawText(item);
            } else if (item.sprite) {
                // An item with neither width nor height set takes the size of its rectangle; one
                // positive side is enough to use the item's own size.
                Vec2 size =
                    item.size.x > 0 || item.size.y > 0 ? item.size : Vec2{item.rect.width, item.rect.height};
                DrawPicture(*item.sprite, {item.rect.Center(), size, item.rotation, item.flipX}, item.color,
                            item.fillAmount);
            }
        }
    }
    // The clip is renderer state and would otherwise outlast the frame. The cache's end of frame
    // runs even when nothing was drawn.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _texts.EndFrame();
}

// Returns false when nothing would be visible. The caller must then skip the drawing, because the
// renderer still has the previous clip.
bool FrameRenderer::SetClip(const std::optional<Rect>& clip) {
    SDL_Rect area = _screenPixels;
    if (clip) {
        // Screen y runs up and window y runs down, so the clip's upper left corner becomes the
        // window rectangle's origin. Both corners are rounded before subtracting, so clips that
        // share an edge meet on the same pixel: from 10.4 to 20.6 gives x 10 and width 11.
        Vec2 a = _box.ScreenToWindow({clip->x, clip->YMax()});
        Vec2 b = _box.ScreenToWindow({clip->XMax(), clip->y});
        SDL_Rect c{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), 0, 0};
        c.w = static_cast<int>(std::lround(b.x)) - c.x;
        c.h = static_cast<int>(std::lround(b.y)) - c.y;
        if (!SDL_IntersectRect(&area, &c, &area))
            return false;
    }
    if (area.w <= 0 || area.h <= 0)
        return false;
    SDL_RenderSetClipRect(_renderer, &area);
    return true;
}

// A field sprite is one world unit square at scale 1; scale, z rotation and flip come from its object.
void FrameRenderer::DrawField(const Scene& scene) {
    // Without a main camera the field stays plain background, and the widgets are still drawn.
    const Camera* camera = Camera::Main(scene);
    if (!camera)
        return;
    float perScreen = camera->WorldPerScreenUnit();
    for (const SpriteRenderer* renderer : CollectDrawList(scene)) {
        const Transform& t = renderer->Owner().GetTransform();
        Vec3 scale = t.LossyScale();
        Placement at;
        at.centre = camera->WorldToScreen(t.Position());
        // The sign of the scale goes into the flip below, so sizes stay positive. At 0.01 world
        // units per screen unit, a scale of 2 is 200 screen units wide.
        at.size = {std::fabs(scale.x) / perScreen, std::fabs(scale.y) / perScreen};
        at.rotation = t.RotationZ();
        // Two negative scales cancel out, and FlipX reverses the result: with FlipX set and only x
        // negative, the picture is not mirrored.
        at.flipX = renderer->FlipX() != ((scale.x < 0) != (scale.y < 0));
        DrawPicture(*renderer->Sprite(), at, renderer->GetColor(), 1);
    }
}

// The flip comes before the rotation, so a picture mirrors across its own axis and not the
// screen's. With a rotation of 90, local (10, 0) lands 10 units above the centre.
SDL_FPoint FrameRenderer::ToPixel(Vec2 local, const Placement& at) const {
    if (at.flipX)
        local.x = -local.x;
    float radians = at.rotation * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 screen{at.centre.x + local.x * c - local.y * s, at.centre.y + local.x * s + local.y * c};
    Vec2 pixel = _box.ScreenToWindow(screen);
    return {pixel.x, pixel.y};
}

// Builds a fan of triangles from the first point, which is right for convex outlines only. Four
// points give 0,1,2 and 0,2,3; fewer than three enclose no area and are dropped.
void FrameRenderer::FillPolygon(const std::vector<Vec2>& local, const Placement& at, Color color) {
    if (local.size() < 3)
        return;
    SDL_Color sdl = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    for (Vec2 p : local)
        vertices.push_back({ToPixel(p, at), sdl, {0, 0}});
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(local.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void FrameRenderer::DrawTexture(SDL_Texture* texture, const Placement& at, Vec2 lowerLeft, Vec2 upperRight,
                                Color color) {
    SDL_Color sdl = ToSdl(color);
    // Texture rows run top to bottom; the screen's y runs up.
    SDL_Vertex v[4] = {
        {ToPixel({lowerLeft.x, upperRight.y}, at), sdl, {0, 0}},
        {ToPixel({upperRight.x, upperRight.y}, at), sdl, {1, 0}},
        {ToPixel({upperRight.x, lowerLeft.y}, at), sdl, {1, 1}},
        {ToPixel({lowerLeft.x, lowerLeft.y}, at), sdl, {0, 1}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
}

void FrameRenderer::DrawPicture(const SpriteId& sprite, const Placement& at, Color tint, float fill) {
    // The negated test also turns away a NaN fill.
    if (!(fill > 0) || at.size.x <= 0 || at.size.y <= 0)
        return;
    PlaceholderStyle style = _assets.labels.StyleFor(sprite);
    Color color = Multiply(style.color, tint);
    std::vector<Vec2> unit = UnitShape(style.shape);
    // Clipping happens in the unit square, before scaling, so the fill is a share of the width:
    // 0.25 of a 200 wide box keeps its left 50 units. Flip and rotation come later and carry the
    // cut along.
    if (fill < 1)
        unit = ClipRight(unit, fill);
    std::vector<Vec2> local;
    for (Vec2 p : unit)
        local.push_back({(p.x - 0.5f) * at.size.x, (p.y - 0.5f) * at.size.y});
    FillPolygon(local, at, color);
    if (fill < 1)
        return; // a bar: its label would float over the empty part
    // The ink is chosen from the tinted colour, which is what the label really lies on, and takes
    // its alpha so both fade together.
    Color ink = Luminance(color) > 0.55f ? Color{0.05f, 0.05f, 0.05f, color.a} : Color{1, 1, 1, color.a};
    DrawLabel(_assets.labels.LabelFor(sprite), at, ink);
}

// The smallest of three limits wins: 40% of the height, 80% of the width shared among the
// characters, and the maximum. Four characters on 100 x 100 get 20 pixels; on 30 x 100 they would
// get 6, below the minimum, so the result is 0.
float PlaceholderLabelPixels(const std::string& label, float width, float height) {
    if (label.empty())
        return 0;
    float characters = static_cast<float>(std::max<std::size_t>(1, CodePointCount(label)));
    float pixels = std::min({height * 0.4f, width * 0.8f / characters, kMaxLabelPixels});
    return pixels < kMinLabelPixels ? 0 : pixels;
}

void FrameRenderer::DrawLabel(const std::string& label, const Placement& at, Color color) {
    // The label is sized in output pixels, so its texture is made at the resolution it is shown
    // at.
    const float pixels = PlaceholderLabelPixels(label, at.size.x * _box.scale, at.size.y * _box.scale);
    if (pixels <= 0)
        return;
    TextCache::Rendered r = _texts.Get(label, static_cast<int>(pixels), 0, TextCache::Align::Center);
    if (!r.texture)
        return;
    Placement upright = at;
    upright.flipX = false; // a mirrored picture keeps a readable label
    // Back to logical units, since ToPixel applies the letterbox scale again.
    float tw = static_cast<float>(r.width) / _box.scale, th = static_cast<float>(r.height) / _box.scale;
    DrawTexture(r.texture, upright, {-tw / 2, -th / 2}, {tw / 2, th / 2}, color);
}

void FrameRenderer::DrawText(const DrawItem& item) {
    int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(item.fontSize) * item.unitScale * _box.scale));
    Vec2 size = item.size.x > 0 || item.size.y > 0 ? item.size : Vec2{item.rect.width, item.rect.height};
    // For example, alignment 5 is column 2, row 1: right-aligned in the middle row.
    int column = item.alignment % 3,
        row = item.alignment / 3; // TextAlignment: rows upper..lower, columns left..right
    auto align = column == 0   ? TextCache::Align::Left
                 : column == 1 ? TextCache::Align::Center
                               : TextCache::Align::Right;
    // At least 1, so a very narrow rectangle does not turn into the 0 that DrawLabel passes.
    int wrap = std::max(1, static_cast<int>(std::lround(size.x * _box.scale)));
    TextCache::Rendered r = _texts.Get(item.text, pixelSize, wrap, align);
    if (!r.texture)
        return;
    float tw = static_cast<float>(r.width) / _box.scale, th = static_cast<float>(r.height) / _box.scale;
    // Offsets from the rectangle's centre, with y up. In a 200 x 100 rectangle, a 60 x 20 texture
    // has its left edge at -100, -30 or 40 and its top edge at 50, 10 or -30.
    float left = column == 0 ? -size.x / 2 : column == 1 ? -tw / 2 : size.x / 2 - tw;
    float top = row == 0 ? size.y / 2 : row == 1 ? th / 2 : -size.y / 2 + th;
    // Rotation turns about the rectangle's centre, not the text's own, so aligned text swings with
    // its rectangle.
    Placement at{item.rect.Center(), size, item.rotation, false};
    DrawTexture(r.texture, at, {left, top - th}, {left + tw, top}, item.color);
}

} // namespace engine
