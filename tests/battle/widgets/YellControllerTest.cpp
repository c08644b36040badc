/*
 * Checks that showing an image on a yell widget switches on the widget's root and leaves no other
 * image active. MakeYell builds a root, its controller and one child object for each image, and
 * Shown reads back the indices of the active images, so a test can compare them with the expected
 * list after each Show. The second test copies a widget that is already showing an image and
 * checks that the copy and the original change independently.
 */
#include "battle/widgets/YellController.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A yell widget with its nine images, as the monster template binds it.
struct Yell {
    engine::GameObject* root = nullptr;
    YellController* controller = nullptr;
};

Yell MakeYell(engine::Scene& scene, bool imagesActive) {
    Yell yell;
    yell.root = &scene.Create("YellController");
    yell.controller = &yell.root->AddComponent<YellController>();
    // Images are created under the root in index order, so image i is child i; the copy test
    // relies on child 0 being image 0.
    for (int i = 0; i < YellController::ImageCount; ++i) {
        engine::GameObject& image = scene.Create("image" + std::to_string(i), yell.root);
        image.SetActive(imagesActive);
        yell.controller->images[static_cast<std::size_t>(i)] = &image;
    }
    return yell;
}

// The indices of the images shown.
std::vector<int> Shown(const YellController& yell) {
    std::vector<int> shown;
    for (int i = 0; i < YellController::ImageCount; ++i)
        if (yell.images[static_cast<std::size_t>(i)]->ActiveSelf())
            shown.push_back(i);
    return shown;
}

TEST(YellControllerTest, EachHitLeavesExactlyTheDrawnImageShown) {
    struct Case {
        const char* name;
        bool imagesActiveAtFirst;
        std::vector<int> shows;
        std::vector<int> last; // shown after the last Show
    };
    const Case cases[] = {
        {"from a template with every image shown", true, {4}, {4}},
        {"from a template with none shown", false, {0}, {0}},
        {"a new image each hit", false, {2, 7, 0, 8}, {8}},
        {"the same image twice", true, {5, 5}, {5}},
        {"back to an earlier image", false, {3, 6, 3}, {3}},
        {"an index out of range shows none", true, {9}, {}},
        {"out of range, then an image", false, {1, -1, 6}, {6}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        Yell yell = MakeYell(engine.ActiveScene(), c.imagesActiveAtFirst);
        // With the root switched off first, the check after the first Show proves that Show itself
        // switches it on.
        yell.root->SetActive(false);
        for (int index : c.shows) {
            yell.controller->Show(index);
            EXPECT_TRUE(yell.root->ActiveSelf()) << c.name;
            // An index of 9 or -1 expects an empty list, yet the root must be active even then; an
            // index of 5 expects {5}.
            const std::vector<int> expected = index >= 0 && index < YellController::ImageCount
                                                  ? std::vector<int>{index}
                                                  : std::vector<int>{};
            EXPECT_EQ(Shown(*yell.controller), expected) << c.name << ", show " << index;
        }
        EXPECT_EQ(Shown(*yell.controller), c.last) << c.name;
    }
}

TEST(YellControllerTest, ACopyOfAShownWidgetShowsOneImageOfItsOwn) {
    engine::Engine engine;
    engine::Scene& scene = engine.ActiveScene();
    Yell yell = MakeYell(scene, false);
    yell.controller->Show(2);

    engine::GameObject& copyRoot = scene.Instantiate(*yell.root);
    auto* copy = copyRoot.GetComponent<YellController>();
    ASSERT_NE(copy, nullptr);
    // The copied slots must point at the copy's own children. If they still pointed at the
    // original's images, showing 5 on the copy would change the original.
    ASSERT_EQ(copy->images[0].Get(), &copyRoot.Child(0));
    // A copy knows nothing of its images until its first hit: set them all on before it.
    for (auto& image : copy->images)
        image->SetActive(true);
    copy->Show(5);
    EXPECT_EQ(Shown(*copy), std::vector<int>{5});
    EXPECT_EQ(Shown(*yell.controller), std::vector<int>{2}); // the original untouched
    copy->Show(2);
    EXPECT_EQ(Shown(*copy), std::vector<int>{2});

    yell.controller->Hide();
    EXPECT_FALSE(yell.root->ActiveSelf());
    // Image 2 was the last one shown before Hide, so Show must bring the root back without
    // bringing image 2 back with it.
    yell.controller->Show(7);
    EXPECT_TRUE(yell.root->ActiveSelf());
    EXPECT_EQ(Shown(*yell.controller), std::vector<int>{7});
}

} // namespace
