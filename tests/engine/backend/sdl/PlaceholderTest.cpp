#ifdef HANWALL_HAS_SDL

#include "engine/backend/sdl/Placeholder.h"

#include "engine/log/Log.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

TEST(PlaceholderTest, APictureAlwaysLooksTheSameAndItsListSharesAShape) {
    PlaceholderStyle a = PlaceholderStyleFor({"HeroCards", 101});
    PlaceholderStyle again = PlaceholderStyleFor({"HeroCards", 101});
    PlaceholderStyle neighbour = PlaceholderStyleFor({"HeroCards", 102});
    EXPECT_EQ(a.shape, again.shape);
    EXPECT_EQ(a.color, again.color);
    EXPECT_EQ(a.shape, neighbour.shape);
    EXPECT_NE(a.color, neighbour.color) << "neighbouring ids are told apart by colour";
    // Colour channels are fractions from 0 to 1, and the alpha must be fully opaque.
    for (float channel : {a.color.r, a.color.g, a.color.b}) {
        EXPECT_GE(channel, 0.0f);
        EXPECT_LE(channel, 1.0f);
    }
    EXPECT_EQ(a.color.a, 1.0f);
}

TEST(PlaceholderTest, LabelsComeFromTheManifestAndElseAreTheId) {
    // Covers a label, an entry without one, and a name that is no number, which must not spoil the
    // rest of the list.
    AssetLabels labels = AssetLabels::FromAssetsJson(R"({"pictures": {
        "HeroCards": [{"name": "101", "label": "吕布"}, {"name": "102"}, {"name": "x1", "label": "bad id"}],
        "TecCards": []}, "sounds": {}})");
    EXPECT_EQ(labels.LabelFor({"HeroCards", 101}), "吕布");
    EXPECT_EQ(labels.LabelFor({"HeroCards", 102}), "102");
    EXPECT_EQ(labels.LabelFor({"TecCards", 7}), "7");
    EXPECT_EQ(AssetLabels::FromAssetsJson("{}").LabelFor({"HeroCards", 101}), "101");
}

TEST(PlaceholderTest, ABrokenManifestIsAnErrorAndAMissingFileOnlyAWarning) {
    // Cut-off JSON, then an array where an object belongs, then an object where a list belongs.
    for (const char* text : {"{", R"({"pictures": []})", R"({"pictures": {"HeroCards": {}}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AssetLabels::FromAssetsJson(text), std::invalid_argument);
    }
    // Capturing must begin before the load, which is what logs the warning.
    auto log = LogCapture::Start();
    AssetLabels none = AssetLabels::FromFile(std::filesystem::path(::testing::TempDir()) / "no-assets.json");
    EXPECT_EQ(none.LabelFor({"HeroCards", 101}), "101");
    EXPECT_EQ(log->Count(LogLevel::Warning, "labelled by id"), 1);
}

TEST(PlaceholderTest, TheShippedManifestGivesLabels) {
    AssetLabels labels = AssetLabels::FromFile(engine::testing_support::SourceDir() / "data/assets.json");
    EXPECT_EQ(labels.LabelFor({"HeroCards", 101}), "吕布");
}

} // namespace
} // namespace engine

#endif
