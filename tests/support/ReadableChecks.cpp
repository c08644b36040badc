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

// Each text's colour against what is drawn under its centre (pictures as their placeholder colour times their
// tint, blended by alpha over what lies beneath; the screen's grey at the bottom): at least 4.5.
void ReadableChecks::CheckContrast() {
#ifdef HANWALL_HAS_SDL
    const engine::DrawList& list = _driver.LastDrawList();
    for (std::size_t t = 0; t < list.size(); ++t) {
        const engine::DrawItem& text = list[t];
        if (text.kind != engine::DrawItem::Kind::Text || text.text.empty())
            continue;
        const engine::Vec2 centre = text.rect.Center();
        if (text.clip && !text.clip->Contains(centre))
            continue; // scrolled out of its list's view
        engine::Color under{0.17f, 0.17f, 0.19f, 1};
        for (std::size_t i = 0; i < t; ++i) {
            const engine::DrawItem& image = list[i];
            if (image.kind != engine::DrawItem::Kind::Image || !image.sprite || !image.rect.Contains(centre))
                continue;
            if (image.clip && !image.clip->Contains(centre))
                continue;
            const engine::Color base = _measure->labels.StyleFor(*image.sprite).color;
            const float a = image.color.a;
            under = {base.r * image.color.r * a + under.r * (1 - a),
                     base.g * image.color.g * a + under.g * (1 - a),
                     base.b * image.color.b * a + under.b * (1 - a), 1};
        }
        const double l1 = Luminance(text.color), l2 = Luminance(under);
        const double ratio = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
        EXPECT_GE(ratio, 4.5) << text.path << " (" << text.text << ")";
    }
#endif
}

// The front screens' texts, measured as drawn: each fits its rectangle, and none overlaps another text or the
// label a placeholder picture draws.
void ReadableChecks::CheckTextsFit(const std::vector<std::string>& front) {
#ifdef HANWALL_HAS_SDL
    engine::TextMeasure& measure = _measure->text;
    ASSERT_TRUE(measure.HasFont()) << "the game's font is missing (scripts/setup installs it)";
    const auto inFront = [&](const std::string& path) {
        for (const std::string& f : front)
            if (path.rfind("Canvas/" + f + "/", 0) == 0)
                return true;
        return false;
    };
    struct Box {
        engine::Rect rect;
        std::string what;
    };
    std::vector<Box> texts, pictureLabels;
    const engine::DrawList& list = _driver.LastDrawList();
    // A label under a later opaque picture is not seen.
    const auto covered = [&](std::size_t index, const engine::Rect& box) {
        for (std::size_t j = index + 1; j < list.size(); ++j) {
            const engine::DrawItem& over = list[j];
            if (over.kind == engine::DrawItem::Kind::Image && over.color.a >= 0.99f &&
                over.rect.Contains({box.x, box.y}) && over.rect.Contains({box.XMax(), box.YMax()}))
                return true;
        }
        return false;
    };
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
        } else if (item.kind == engine::DrawItem::Kind::Image && item.sprite) {
            if (auto label = measure.LabelBox(item, _measure->labels.LabelFor(*item.sprite));
                label && !covered(i, *label))
                pictureLabels.push_back({*label, item.path + "'s label"});
        }
    }
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        const float e = 1; // touching edges and rounding do not count
        return std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x) > e &&
               std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y) > e;
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(texts[i].rect, texts[j].rect))
                << texts[i].what << " overlaps " << texts[j].what;
        for (const Box& label : pictureLabels)
            EXPECT_FALSE(overlap(texts[i].rect, label.rect)) << texts[i].what << " overlaps " << label.what;
    }
#else
    (void)front;
#endif
}

} // namespace engine::testing_support
