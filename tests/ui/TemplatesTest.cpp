// The shipped screen templates themselves: bound names once per view, and the states they start in.
#include "core/views/View.h"
#include "engine/base/GameObject.h"
#include "engine/files/DiskFileStore.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/UiTemplates.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each name is loaded as "ui/" plus the name. The check for repeated names covers just this list,
// so a new screen has to be added here.
const char* const kScreens[] = {"page_main",
                                "page_hero",
                                "page_chest",
                                "page_rank",
                                "page_setting",
                                "page_war",
                                "ui_top",
                                "ui_bottom",
                                "window_reward",
                                "page_help",
                                "page_platformLogin",
                                "page_pullSaves",
                                "page_networkRequest",
                                "page_networkRequestFailed",
                                "page_tips"};

// Loads the screen templates with the real component types but without starting a game. The member
// order matters: the registry is given a pointer to catalog, and library is built on registry, so
// each one is declared before its user and destroyed after it.
class TemplatesTest : public ::testing::Test {
protected:
    TemplatesTest()
        : catalog(
              engine::SpriteCatalog::FromAssetsJson(*engine::ReadWholeFile(Data() / "assets.json").text)) {
        // Both sets are registered before a test asks for its first template. The view types are
        // needed because the tests find views by their View component.
        engine::RegisterUiComponents(registry, &catalog);
        AOT::Views::RegisterViewComponents(registry);
    }
    static fs::path Data() { return engine::testing_support::SourceDir() / "data"; }
    const engine::GameObject& Root(const std::string& screen) { return library.Get("ui/" + screen).Root(); }
    // Find is not const, hence the cast. The result is const again, so a test cannot change the
    // template through it. It is null when the path leads nowhere.
    static const engine::GameObject* At(const engine::GameObject& root, const std::string& path) {
        return const_cast<engine::GameObject&>(root).Find(path);
    }

    engine::SpriteCatalog catalog;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{Data() / "templates", registry};
};

// Tells the names that must be unique from plain ones: "img_cue0" is bound, while "content" and
// "label" are not and may repeat. "help" has no underscore because it has to cover help1 to help5.
bool Bound(const std::string& name) {
    for (const char* prefix : {"btn_", "text_", "img_", "view_", "prefab_", "tra_", "obj_", "scroll_",
                               "slider_", "status_", "help"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Every view's list, as the view gives it: descendants, not entering nested views.
void Views(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
    // A nested view is collected as well as the one around it, because each has its own list of
    // names to check.
    if (o.GetComponent<AOT::Views::View>())
        out.push_back(&o);
    for (const engine::GameObject* child : o.Children())
        Views(*child, out);
}

// Counts the names below o, but not o itself. A nested view adds its own name to the outer list,
// and its contents are left to its own turn. Two views may therefore both hold an img_on, while
// two of them inside one view count as 2. Counts are added to the map passed in, so each view
// needs an empty one to begin with.
void ListOf(const engine::GameObject& o, std::map<std::string, int>& names) {
    for (const engine::GameObject* child : o.Children()) {
        ++names[child->Name()];
        if (!child->GetComponent<AOT::Views::View>())
            ListOf(*child, names);
    }
}

TEST_F(TemplatesTest, EveryBoundNameAppearsOnceInItsView) {
    for (const char* screen : kScreens) {
        std::vector<const engine::GameObject*> views;
        Views(Root(screen), views);
        // A screen without a view would skip the loop below and pass unchecked.
        ASSERT_FALSE(views.empty()) << screen;
        for (const engine::GameObject* view : views) {
            std::map<std::string, int> names;
            ListOf(*view, names);
            // All names are counted and the bound ones filtered afterwards, so a failure can state
            // how often a name occurs.
            for (const auto& [name, count] : names) {
                if (Bound(name)) {
                    EXPECT_EQ(count, 1)
                        << screen << ": " << view->Name() << " lists " << name << " " << count << " times";
                }
            }
        }
    }
}

TEST_F(TemplatesTest, TheScreensStartInTheirStates) {
    // Paths start below the screen's root. The flag is the object's own, so true means it is not
    // switched off itself, whatever its parents are. Numbered groups such as help1 to help5 are
    // sampled at their ends.
    const struct {
        const char* screen;
        const char* path;
        bool active;
    } states[] = {
        {"page_tips", "img_tips", false},
        {"page_help", "help1", false},
        {"page_help", "help5", false},
        {"page_chest", "img_cue0", false},
        {"page_chest", "img_cue4", false},
        {"page_main", "view_groupField/obj_cue1", true},
        {"page_main", "view_groupField/obj_cue2", false},
        {"page_main", "view_groupField/obj_cue3", false},
        {"page_main", "btn_startStage", false},
        {"page_main", "btn_startStoryStage", false},
        {"page_main", "btn_storyStageAd", false},
        {"page_main", "btn_LoadAd", false},
        {"page_main", "btn_PlayAd", false},
        {"page_main", "btn_resetSaves", false},
        {"page_main", "btn_dailyReset", false},
        {"window_reward", "view_rewardField/obj_rows/row_yuanBao", false},
        {"window_reward", "view_rewardField/obj_rows/row_chest4", false},
        {"page_chest", "view_merchant/view_goods/view_goods/content/prefab_goods/img_discount", false},
        {"page_hero", "view_cardGroup/scroll_cards/content/prefab_heroCard/btn_heroCard/img_lock", false},
        {"page_hero", "view_cardGroup/scroll_cards/content/prefab_heroCard/btn_heroCard/img_upgradable",
         false},
        {"page_hero", "view_cardGroup/scroll_cards/content/prefab_tecCard/btn_tecCard/img_lock", false},
        {"page_hero", "view_cardGroup/scroll_cards/content/prefab_tecCard/btn_tecCard/img_upgradable", false},
        {"page_setting", "btn_audioController/img_on", true},
        {"page_setting", "btn_audioController/img_off", false},
    };
    for (const auto& s : states) {
        const engine::GameObject* o = At(Root(s.screen), s.path);
        // A renamed or moved object gives null, and the test stops with the path before it is
        // used.
        ASSERT_TRUE(o) << s.screen << "/" << s.path;
        EXPECT_EQ(o->ActiveSelf(), s.active) << s.screen << "/" << s.path;
    }
    // The sound button's pictures are its children 2 (on) and 3 (off).
    const engine::GameObject& audio = *At(Root("page_setting"), "btn_audioController");
    // The count is asserted before children 2 and 3 are read, so both positions exist. The order
    // is part of what is tested: a child inserted before the pictures would shift them and fail
    // here, even though their names stay the same.
    ASSERT_EQ(audio.ChildCount(), 4);
    EXPECT_EQ(audio.Child(2).Name(), "img_on");
    EXPECT_EQ(audio.Child(3).Name(), "img_off");
}

} // namespace
