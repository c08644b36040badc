#include "support/ReadableChecks.h"

#include "engine/base/GameObject.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "support/SourceDir.h"

#ifdef HANWALL_HAS_SDL
#include "engine/backend/sdl/Placeholder.h"
#include "engine/backend/sdl/Screenshot.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace engine::testing_support {

struct ReadableChecks::Measure {
#ifdef HANWALL_HAS_SDL
    engine::AssetLabels labels = engine::AssetLabels::FromFile(SourceDir() / "data/assets.json");
    engine::TextMeasure text;
#endif
};

namespace {

#ifdef HANWALL_HAS_SDL
double Linear(float c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const engine::Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(const engine::Color& a, const engine::Color& b) {
    const double l1 = Luminance(a), l2 = Luminance(b);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// One picture of the draw list drawn with a further tint (a button's held or disabled look).
struct ExtraTint {
    std::size_t index;
    engine::Color tint;
};

// What the items before `end` draw at `point`: pictures as their placeholder colour times their tint, blended
// by alpha over what lies beneath; the screen's grey at the bottom.
engine::Color ColourUnder(const engine::DrawList& list, std::size_t end, engine::Vec2 point,
                          const engine::AssetLabels& labels, std::optional<ExtraTint> extra = std::nullopt) {
    engine::Color under{0.17f, 0.17f, 0.19f, 1};
    for (std::size_t i = 0; i < end; ++i) {
        const engine::DrawItem& image = list[i];
        if (image.kind != engine::DrawItem::Kind::Image || !image.sprite || !image.rect.Contains(point))
            continue;
        if (image.clip && !image.clip->Contains(point))
            continue;
        const engine::Color base = labels.StyleFor(*image.sprite).color;
        engine::Color tint = image.color;
        if (extra && extra->index == i)
            tint = {tint.r * extra->tint.r, tint.g * extra->tint.g, tint.b * extra->tint.b,
                    tint.a * extra->tint.a};
        const float a = tint.a;
        under = {base.r * tint.r * a + under.r * (1 - a), base.g * tint.g * a + under.g * (1 - a),
                 base.b * tint.b * a + under.b * (1 - a), 1};
    }
    return under;
}

// A text of the list that is drawn and not scrolled out of its list's view.
bool ShownText(const engine::DrawItem& item) {
    return item.kind == engine::DrawItem::Kind::Text && !item.text.empty() &&
           (!item.clip || item.clip->Contains(item.rect.Center()));
}
#endif

// The scroll view the object is listed in, or null.
const engine::GameObject* ListOf(const engine::GameObject& o) {
    for (const engine::GameObject* p = o.Parent(); p; p = p->Parent())
        if (p->GetComponent<engine::ScrollView>())
            return p;
    return nullptr;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// Overlapping by more than a unit both ways (touching edges and rounding do not count).
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 1;
    return std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x) > e &&
           std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y) > e;
}

#ifdef HANWALL_HAS_SDL
// Drawn by one of the front screens (given by their driver paths).
bool InFront(const std::string& path, const std::vector<std::string>& front) {
    for (const std::string& f : front)
        if (path.rfind("Canvas/" + f + "/", 0) == 0)
            return true;
    return false;
}

// The box lies wholly under an opaque picture drawn after item `index`: it is not seen.
bool HiddenUnderLater(const engine::DrawList& list, std::size_t index, const engine::Rect& box) {
    for (std::size_t j = index + 1; j < list.size(); ++j) {
        const engine::DrawItem& over = list[j];
        if (over.kind == engine::DrawItem::Kind::Image && over.color.a >= 0.99f &&
            over.rect.Contains({box.x, box.y}) && over.rect.Contains({box.XMax(), box.YMax()}))
            return true;
    }
    return false;
}

// A picture of the front screens drawn after text `index` over part of its measured box hides that part (one
// over all of it is a window over the screen; a tip box, not of the front screens, comes and goes).
void ExpectNotPartlyUnder(const engine::DrawList& list, std::size_t index, const engine::Rect& box,
                          const std::vector<std::string>& front) {
    const engine::DrawItem& text = list[index];
    for (std::size_t j = index + 1; j < list.size(); ++j) {
        const engine::DrawItem& over = list[j];
        if (over.kind == engine::DrawItem::Kind::Image && over.sprite && over.color.a >= 0.5f &&
            InFront(over.path, front) && Overlap(over.rect, box) && !Inside(box, over.rect)) {
            ADD_FAILURE() << text.path << " (" << text.text << ") is partly under " << over.path;
        }
    }
}
#endif

void Walk(engine::GameObject& o, const std::function<void(engine::GameObject&)>& visit) {
    if (!o.ActiveInHierarchy())
        return;
    visit(o);
    for (engine::GameObject* child : o.Children())
        Walk(*child, visit);
}

} // namespace

ReadableChecks::ReadableChecks(engine::Engine& engine, engine::UiDriver& driver)
    : _engine(engine), _driver(driver), _measure(std::make_unique<Measure>()) {}

ReadableChecks::~ReadableChecks() = default;

void ReadableChecks::Check(const std::string& state, const std::vector<std::string>& front) {
    SCOPED_TRACE(state);
    _driver.RunFrames(1);
    engine::UiSystem::Install(_engine).RefreshLayout();
    CheckButtonsAndBounds(front);
    CheckFontSizes();
    CheckContrast();
    CheckTintedLooks(front);
    CheckTextsFit(front);
}

void ReadableChecks::CheckButtonsAndBounds(const std::vector<std::string>& front) {
    engine::UiSystem& system = engine::UiSystem::Install(_engine);
    const engine::Rect screen{0, 0, 1080, 1920};
    int buttons = 0;
    for (const std::string& path : front) {
        Walk(_driver.Find(path), [&](engine::GameObject& o) {
            std::optional<engine::Rect> rect = system.ScreenRectOf(o);
            if (!rect)
                return;
            const engine::GameObject* list = ListOf(o);
            if (!list) {
                EXPECT_TRUE(Inside(*rect, screen)) << o.Path() << " lies off the screen";
            }
            if (!o.GetComponent<engine::Button>() || o.Name().rfind("btn_", 0) != 0)
                return;
            if (list) {
                std::optional<engine::Rect> view = system.ScreenRectOf(*list);
                if (!view || !view->Contains(rect->Center()))
                    return; // scrolled out of the list's view
            }
            ++buttons;
            EXPECT_GE(rect->width, 120) << o.Path();
            EXPECT_GE(rect->height, 120) << o.Path();
            engine::GameObject* hit = system.HitTest(rect->Center());
            EXPECT_TRUE(hit && (hit == &o || hit->IsDescendantOf(o)))
                << o.Path() << " is covered by " << (hit ? hit->Path() : std::string("nothing"));
        });
    }
    EXPECT_GT(buttons, 0);
}

void ReadableChecks::CheckFontSizes() {
    for (const engine::DrawItem& item : _driver.LastDrawList()) {
        if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
            EXPECT_GE(item.fontSize, 32) << item.path;
        }
    }
}

// Each text's colour against what is drawn under its centre: at least 4.5.
void ReadableChecks::CheckContrast() {
#ifdef HANWALL_HAS_SDL
    const engine::DrawList& list = _driver.LastDrawList();
    for (std::size_t t = 0; t < list.size(); ++t) {
        const engine::DrawItem& text = list[t];
        if (!ShownText(text))
            continue;
        const engine::Color under = ColourUnder(list, t, text.rect.Center(), _measure->labels);
        EXPECT_GE(Contrast(text.color, under), 4.5) << text.path << " (" << text.text << ")";
    }
#endif
}

// Every interactable front button's picture as it looks held and as it looks disabled (the button's pressed
// and disabled tints multiplied in): each text drawn over it still stands out by 4.5. A button already
// disabled is drawn so and checked with the rest.
void ReadableChecks::CheckTintedLooks(const std::vector<std::string>& front) {
#ifdef HANWALL_HAS_SDL
    const engine::DrawList& list = _driver.LastDrawList();
    const auto checkLook = [&](std::size_t picture, const char* look,
                               const std::optional<engine::Color>& tint) {
        if (!tint)
            return;
        for (std::size_t t = picture + 1; t < list.size(); ++t) {
            const engine::DrawItem& text = list[t];
            const engine::Vec2 centre = text.rect.Center();
            if (!ShownText(text) || !list[picture].rect.Contains(centre) ||
                (list[picture].clip && !list[picture].clip->Contains(centre)))
                continue;
            const engine::Color under =
                ColourUnder(list, t, centre, _measure->labels, ExtraTint{picture, *tint});
            EXPECT_GE(Contrast(text.color, under), 4.5)
                << text.path << " (" << text.text << ") over " << list[picture].path << " " << look;
        }
    };
    engine::UiSystem& system = engine::UiSystem::Install(_engine);
    for (const std::string& path : front) {
        Walk(_driver.Find(path), [&](engine::GameObject& o) {
            const engine::Button* button = o.GetComponent<engine::Button>();
            const std::optional<engine::Rect> rect = system.ScreenRectOf(o);
            if (!button || !button->Interactable() || !rect)
                return;
            // The button's own picture: its path and its rectangle (the items of a list share their paths).
            const std::string drawn = o.Path();
            for (std::size_t i = 0; i < list.size(); ++i) {
                const engine::DrawItem& item = list[i];
                if (item.kind != engine::DrawItem::Kind::Image || !item.sprite || item.path != drawn ||
                    !Inside(item.rect, *rect) || !Inside(*rect, item.rect))
                    continue;
                checkLook(i, "held", button->PressedColor());
                checkLook(i, "disabled", button->DisabledColor());
            }
        });
    }
#else
    (void)front;
#endif
}

// The front screens' texts, measured as drawn: each fits its rectangle, and none overlaps another text or the
// label a placeholder picture draws.
void ReadableChecks::CheckTextsFit(const std::vector<std::string>& front) {
#ifdef HANWALL_HAS_SDL
    engine::TextMeasure& measure = _measure->text;
    ASSERT_TRUE(measure.HasFont()) << "the game's font is missing (scripts/setup installs it)";
    const auto inFront = [&](const std::string& path) { return InFront(path, front); };
    struct Box {
        engine::Rect rect;
        std::string what;
    };
    std::vector<Box> texts, pictureLabels;
    const engine::DrawList& list = _driver.LastDrawList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::DrawItem& item = list[i];
        if (!inFront(item.path) || (item.clip && !item.clip->Contains(item.rect.Center())))
            continue;
        if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
            const engine::Rect box = measure.Box(item);
            const engine::Vec2 room = item.size.x > 0 || item.size.y > 0
                                          ? item.size
                                          : engine::Vec2{item.rect.width, item.rect.height};
            EXPECT_LE(box.width, room.x + 1) << item.path << " (" << item.text << ") is too wide";
            EXPECT_LE(box.height, room.y + 1) << item.path << " (" << item.text << ") is too tall";
            texts.push_back({box, item.path + " (" + item.text + ")"});
            ExpectNotPartlyUnder(list, i, box, front);
        } else if (item.kind == engine::DrawItem::Kind::Image && item.sprite) {
            if (auto label = measure.LabelBox(item, _measure->labels.LabelFor(*item.sprite));
                label && !HiddenUnderLater(list, i, *label))
                pictureLabels.push_back({*label, item.path + "'s label"});
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(texts[i].rect, texts[j].rect))
                << texts[i].what << " overlaps " << texts[j].what;
        for (const Box& label : pictureLabels)
            EXPECT_FALSE(Overlap(texts[i].rect, label.rect)) << texts[i].what << " overlaps " << label.what;
    }
#else
    (void)front;
#endif
}

} // namespace engine::testing_support
