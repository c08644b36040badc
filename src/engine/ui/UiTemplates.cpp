/*
 * Turns template parameters into UI components, plus the camera: a maker reads its keys with
 * defaults, fails on values it rejects and returns a component the caller owns.
 * RegisterUiComponents binds the makers to their kind names in the registry. Where a component
 * needs another node, the maker hands p.Reference a callback that finds the wanted component on
 * the node it receives and stores it through a raw pointer to the new component.
 */
#include "engine/ui/UiTemplates.h"

#include "engine/base/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/render/RenderTemplates.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateError.h"
#include "engine/template/TemplateParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragRelay.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// Goes through the three-part Vector reader with z set to 0 and then drops z, so a fallback of
// {100, 100} travels as {100, 100, 0}.
Vec2 Pair(TemplateParams& p, std::string_view key, Vec2 fallback) {
    Vec3 v = p.Vector(key, Vec3{fallback.x, fallback.y, 0});
    return {v.x, v.y};
}

// The fallback is the widget's current value, so a template without the key keeps the choice made
// by its constructor.
template <class W> void ReadBlocking(TemplateParams& p, W& widget) {
    widget.SetBlocksPointer(p.Bool("blocksPointer", widget.BlocksPointer()));
}

// A reference to a node that must carry a component of type T.
template <class T, class F>
void ReferenceTo(TemplateParams& p, std::string_view key, const char* kindName, bool required, F assign) {
    // Built now and copied into the callback, which captures nothing of p, so a later error can
    // still name the key.
    std::string prefix = p.MessagePrefix(key);
    p.Reference(
        key,
        [prefix, kindName, assign](GameObject& node) {
            T* target = node.GetComponent<T>();
            if (!target)
                throw TemplateError(prefix + "node '" + node.Name() + "' has no " + kindName);
            assign(target);
        },
        required);
}

// The index of the matched name is cast to TextAlignment, so kNames must keep the order of the
// enumerators; MiddleCenter, the default, is index 4.
TextAlignment ReadAlignment(TemplateParams& p) {
    static const std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
    std::string name = p.String("alignment", "MiddleCenter");
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<TextAlignment>(i);
    // Nothing is returned after this, so the function relies on Fail not coming back.
    p.Fail("alignment", "must be one of UpperLeft ... LowerRight (nine names)");
}

// With no keys given, the rectangle is 100 by 100, with anchors and pivot at the middle (0.5, 0.5)
// and no offset.
std::unique_ptr<Component> MakeRectTransform(TemplateParams& p) {
    auto rect = std::make_unique<RectTransform>();
    rect->SetAnchors(Pair(p, "anchorMin", {0.5f, 0.5f}), Pair(p, "anchorMax", {0.5f, 0.5f}));
    rect->SetPivot(Pair(p, "pivot", {0.5f, 0.5f}));
    rect->SetSizeDelta(Pair(p, "size", {100, 100}));
    rect->SetAnchoredPosition(Pair(p, "position", {0, 0}));
    return rect;
}

std::unique_ptr<Component> MakeCanvas(TemplateParams& p) {
    auto canvas = std::make_unique<Canvas>();
    std::string mode = p.String("mode", "screen");
    if (mode == "world")
        canvas->SetMode(CanvasMode::WorldSpace);
    else if (mode != "screen")
        p.Fail("mode", "must be \"screen\" or \"world\"");
    canvas->SetSortOrder(p.Int("sortOrder", 0));
    return canvas;
}

std::unique_ptr<Component> MakeCamera(TemplateParams& p) {
    auto camera = std::make_unique<Camera>();
    camera->SetHalfHeight(p.Float("halfHeight", 5));
    return camera;
}

std::unique_ptr<Component> MakeText(TemplateParams& p) {
    auto text = std::make_unique<Text>();
    text->SetText(p.String("text", ""));
    // Colour and font size fall back to what a new Text holds, so those defaults live in that
    // class and are not repeated here.
    text->SetColor(ReadColorParam(p, "color", text->GetColor()));
    text->SetFontSize(p.Int("fontSize", text->FontSize()));
    text->SetAlignment(ReadAlignment(p));
    ReadBlocking(p, *text);
    return text;
}

std::unique_ptr<Component> MakeImage(TemplateParams& p, const SpriteCatalog* catalog) {
    auto image = std::make_unique<Image>();
    image->SetSprite(ReadSpriteParam(p, "sprite", catalog));
    image->SetColor(ReadColorParam(p, "color", image->GetColor()));
    float fill = p.Float("fill", 1);
    // Both ends are allowed: 0 and 1 pass, 1.2 fails.
    if (fill < 0 || fill > 1)
        p.Fail("fill", "must be from 0 to 1");
    image->SetFillAmount(fill);
    ReadBlocking(p, *image);
    return image;
}

std::unique_ptr<Component> MakeButton(TemplateParams& p) {
    auto button = std::make_unique<Button>();
    button->SetInteractable(p.Bool("interactable", true));
    // The colours are set only when their keys are present. Calling the setters regardless would
    // put the Color{} fallback over what a new button has.
    if (p.Has("pressedColor"))
        button->SetPressedColor(ReadColorParam(p, "pressedColor", Color{}));
    if (p.Has("disabledColor"))
        button->SetDisabledColor(ReadColorParam(p, "disabledColor", Color{}));
    ReadBlocking(p, *button);
    return button;
}

std::unique_ptr<Component> MakeSlider(TemplateParams& p) {
    auto slider = std::make_unique<Slider>();
    float min = p.Float("min", 0), max = p.Float("max", 1);
    if (min > max)
        p.Fail("max", "must not be below min");
    slider->SetRange(min, max);
    // Set after the range, so the slider already has its limits. A template with min 2, max 5 and
    // no value sets 2.
    slider->SetValue(p.Float("value", min));
    // The raw pointer stays good when the unique_ptr is handed to the caller, because moving
    // ownership does not move the object. The slider must still be alive when the callback runs.
    ReferenceTo<Image>(p, "fill", "Image", false, [raw = slider.get()](Image* fill) { raw->SetFill(fill); });
    ReadBlocking(p, *slider);
    return slider;
}

std::unique_ptr<Component> MakeScrollView(TemplateParams& p) {
    auto view = std::make_unique<ScrollView>();
    view->SetHorizontal(p.Bool("horizontal", false));
    view->SetVertical(p.Bool("vertical", true));
    ReferenceTo<RectTransform>(p, "content", "RectTransform", true,
                               [raw = view.get()](RectTransform* content) { raw->SetContent(content); });
    ReadBlocking(p, *view);
    return view;
}

std::unique_ptr<Component> MakeTextInput(TemplateParams& p) {
    auto field = std::make_unique<TextInput>();
    int limit = p.Int("characterLimit", TextInput::kDefaultCharacterLimit);
    if (limit < 1)
        p.Fail("characterLimit", "must be at least 1");
    // The limit goes in before the text, so SetText runs with the template's limit and not the
    // default.
    field->SetCharacterLimit(limit);
    field->SetText(p.String("text", ""));
    ReferenceTo<Text>(p, "textComponent", "Text", false,
                      [raw = field.get()](Text* text) { raw->SetTextComponent(text); });
    ReferenceTo<Text>(p, "placeholder", "Text", false,
                      [raw = field.get()](Text* hint) { raw->SetPlaceholder(hint); });
    ReadBlocking(p, *field);
    return field;
}

std::unique_ptr<Component> MakeDragRelay(TemplateParams& p) {
    auto relay = std::make_unique<DragRelay>();
    ReadBlocking(p, *relay);
    return relay;
}

std::unique_ptr<Component> MakeLayoutGroup(TemplateParams& p) {
    auto layout = std::make_unique<LayoutGroup>();
    std::string kind = p.String("layout", "vertical");
    if (kind == "vertical")
        layout->SetKind(LayoutKind::Vertical);
    else if (kind == "horizontal")
        layout->SetKind(LayoutKind::Horizontal);
    else if (kind == "grid")
        layout->SetKind(LayoutKind::Grid);
    else
        p.Fail("layout", "must be \"vertical\", \"horizontal\" or \"grid\"");
    // An absent key gives null and leaves the group's own spacing. A number such as 8 goes to the
    // one-value setter; [8, 4] becomes x 8, y 4.
    if (const json::Value* s = p.Value("spacing", false)) {
        if (s->is_number())
            layout->SetSpacing(s->get<float>());
        else if (s->is_array() && s->size() == 2 && (*s)[0].is_number() && (*s)[1].is_number())
            layout->SetSpacing(Vec2{(*s)[0].get<float>(), (*s)[1].get<float>()});
        else
            p.Fail("spacing", "must be a number or [x, y]");
    }
    if (const json::Value* pad = p.Value("padding", false)) {
        if (!pad->is_array() || pad->size() != 4)
            p.Fail("padding", "must be [left, right, top, bottom]");
        // The four numbers are gathered first, so the padding is set once, from a fully checked
        // list: [10, 20, 5, 0] means left 10, right 20, top 5, bottom 0.
        std::array<float, 4> v{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!(*pad)[i].is_number())
                p.Fail("padding", "must hold numbers");
            v[i] = (*pad)[i].get<float>();
        }
        layout->SetPadding({v[0], v[1], v[2], v[3]});
    }
    layout->SetCellSize(Pair(p, "cellSize", layout->CellSize()));
    int count = p.Int("constraintCount", 0);
    if (count < 0)
        p.Fail("constraintCount", "must not be negative");
    layout->SetConstraintCount(count);
    layout->SetFitContent(p.Bool("fitContent", true));
    return layout;
}

} // namespace

void RegisterUiComponents(ComponentRegistry& registry, const SpriteCatalog* catalog) {
    registry.Register("RectTransform", &MakeRectTransform);
    registry.Register("Canvas", &MakeCanvas);
    registry.Register("Camera", &MakeCamera);
    registry.Register("Text", &MakeText);
    // MakeImage takes a second argument, so a lambda carries the catalog pointer to it; the
    // pointer is copied, the catalog is not.
    registry.Register("Image", [catalog](TemplateParams& p) { return MakeImage(p, catalog); });
    registry.Register("Button", &MakeButton);
    registry.Register("Slider", &MakeSlider);
    registry.Register("ScrollView", &MakeScrollView);
    registry.Register("TextInput", &MakeTextInput);
    registry.Register("DragRelay", &MakeDragRelay);
    registry.Register("LayoutGroup", &MakeLayoutGroup);
}

} // namespace engine
