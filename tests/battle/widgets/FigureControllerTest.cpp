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

// A kept figure shown again shows the new hit's number and colour, whatever number it showed before (the
// same, the same length, shorter, longer).
TEST(FigureControllerTest, AFigureShownAgainShowsTheNewHitsNumber) {
    struct Case {
        int before, after;
        DamageType afterType;
        const char* text;
    };
    const Case cases[] = {
        {12, 13, DamageType::Physical, "13"}, {12, 21, DamageType::Physical, "21"},
        {12, 12, DamageType::Magic, "12"},    {7, 120, DamageType::Physical, "120"},
        {120, 7, DamageType::Magic, "7"},     {35, -35, DamageType::Physical, "35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Figures f;
        engine::GameObject& first = f.Show(c.before);
        f.controller.KeepFigure(first);
        f.controller.GenerateFigurePrefabByTakeDamage(c.afterType, c.after);
        ASSERT_EQ(f.unit.ChildCount(), 1);
        EXPECT_TRUE(first.ActiveSelf());
        const auto* text = first.GetComponent<engine::Text>();
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_FLOAT_EQ(text->GetColor().r, c.afterType == DamageType::Physical ? 1.0f : 222.0f / 255.0f);
        EXPECT_FLOAT_EQ(text->GetColor().b, c.afterType == DamageType::Physical ? 0.0f : 1.0f);
    }
}

} // namespace
