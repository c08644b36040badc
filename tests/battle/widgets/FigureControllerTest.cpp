#include "battle/widgets/FigureController.h"
#include "battle/widgets/FigurePrefab.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A controller with a figure template of its own (text and FigurePrefab, no Animator: the test hands the
// figures back itself).
struct Figures {
    engine::Engine engine;
    engine::Scene& scene = engine.ActiveScene();
    engine::GameObject& templ = scene.Create("FigurePrefab");
    engine::GameObject& unit = scene.Create("Unit");
    FigureController& controller = unit.AddComponent<FigureController>();

    Figures() {
        templ.SetActive(false);
        templ.AddComponent<FigurePrefab>().FigureText = &templ.AddComponent<engine::Text>();
        controller.FigurePrefab = &templ;
        controller.Parent = &unit;
    }
    // Shows a figure of `value` and returns it (the child whose text became that value).
    engine::GameObject& Show(int value) {
        controller.ShowFigure(1, value);
        for (int i = 0; i < unit.ChildCount(); ++i)
            if (unit.Child(i).ActiveSelf() &&
                unit.Child(i).GetComponent<engine::Text>()->GetText() == std::to_string(value))
                return unit.Child(i);
        throw std::logic_error("no figure shows " + std::to_string(value));
    }
};

// Kept figures come back last kept first, however many are kept; one destroyed while kept is passed over;
// keeping an inactive figure again keeps it once; a figure kept with another figure's component is shown
// through its own.
TEST(FigureControllerTest, KeptFiguresComeBackLastKeptFirst) {
    Figures f;
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(&f.Show(i + 1));
    ASSERT_EQ(f.unit.ChildCount(), 5);
    // Kept in the order 1, 3, 0, 4, 2; 3 twice (the second time it is inactive already), 4 with 0's
    // component.
    f.controller.KeepFigure(*made[1]);
    f.controller.KeepFigure(*made[3], made[3]->GetComponent<FigurePrefab>());
    f.controller.KeepFigure(*made[3]);
    f.controller.KeepFigure(*made[0]);
    f.controller.KeepFigure(*made[4], made[0]->GetComponent<FigurePrefab>());
    f.controller.KeepFigure(*made[2]);
    for (engine::GameObject* figure : made)
        EXPECT_FALSE(figure->ActiveSelf());
    made[0]->Destroy(); // kept, then destroyed
    f.engine.Tick();
    ASSERT_EQ(f.unit.ChildCount(), 4);

    const std::vector<engine::GameObject*> expected = {made[2], made[4], made[3], made[1]};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& shown = f.Show(10 + static_cast<int>(i));
        EXPECT_EQ(&shown, expected[i]);
    }
    EXPECT_EQ(f.unit.ChildCount(), 4); // no copy while one was kept
    f.Show(20);
    EXPECT_EQ(f.unit.ChildCount(), 5); // then a new one
    for (int i = 0; i < f.unit.ChildCount(); ++i)
        EXPECT_TRUE(f.unit.Child(i).ActiveSelf());
}

} // namespace
