/*
 * Checks how an Animator written in JSON is loaded through a ComponentRegistry into an
 * ObjectTemplate, and how a bad description is reported. The fixture registers the anim components
 * against a small sprite catalog, and both tests read their text with that registry. One
 * instantiates a good template twice, reads the result back from the live Animator and runs frames
 * to see the speed take effect. The other loads one faulty parameter set after another and
 * searches the TemplateError text.
 */
#include "engine/anim/AnimTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateError.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Track keys are arrays with the time first: [0.8, 0, 1.5] in "offset" puts y at 1.5 at 0.8 s, and
// [0.8, 0] in "alpha" is the single value 0, which the test reads from value.x.
constexpr const char* kFigure = R"({
  "name": "Figure",
  "components": [ { "kind": "Animator", "params": {
    "default": "DamageDrop", "speed": 2,
    "states": [
      { "name": "DamageDrop", "duration": 0.8, "endEvent": "OnAnimationEnd",
        "frames": ["combatHumans/101", "combatHumans/102"], "frameRate": 10,
        "offset": [[0, 0, 0], [0.8, 0, 1.5]], "alpha": [[0, 1], [0.8, 0]] },
      { "name": "Idle", "duration": 1, "loop": true, "scale": [[0, 1, 1, 1]] }
    ] } } ]
})";

class AnimTemplatesTest : public ::testing::Test {
protected:
    // A frame whose sprite is not in the catalog fails the load, so both sprites of kFigure must
    // be added before it is read. The unknown-sprite case needs HeroCards to stay out.
    AnimTemplatesTest() {
        catalog.Add({"combatHumans", 101});
        catalog.Add({"combatHumans", 102});
        RegisterAnimComponents(registry, &catalog);
    }
    // Splices the params into an otherwise valid template and returns the text of the
    // TemplateError. When nothing is thrown it returns "loaded", which holds neither the path nor
    // a case's message, so a faulty set that loads by mistake fails the caller's searches.
    std::string LoadError(const std::string& params) {
        std::string text =
            R"({"name": "Figure", "components": [{"kind": "Animator", "params": )" + params + "}]}";
        try {
            (void)ObjectTemplate::FromText(text, "units/Figure.json", registry);
        } catch (const TemplateError& e) {
            return e.what();
        }
        return "loaded";
    }

    Engine engine;
    SpriteCatalog catalog;
    ComponentRegistry registry;
};

TEST_F(AnimTemplatesTest, LoadsStatesTracksAndSpeedAndCopiesShareThem) {
    ObjectTemplate figure = ObjectTemplate::FromText(kFigure, "units/Figure.json", registry);
    GameObject& a = Instantiate(figure, nullptr, {0, 0, 0});
    GameObject& b = Instantiate(figure, nullptr, {1, 0, 0});
    Animator* animator = a.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Speed(), 2.0f);
    EXPECT_EQ(animator->CurrentStateName(), "DamageDrop");
    EXPECT_EQ(animator->States(), b.GetComponent<Animator>()->States());
    const AnimationState& drop = animator->States()->States()[0];
    EXPECT_EQ(drop.duration, 0.8f);
    EXPECT_FALSE(drop.loop);
    EXPECT_EQ(drop.endEvent, "OnAnimationEnd");
    EXPECT_EQ(drop.tracks.frames, (std::vector<SpriteId>{{"combatHumans", 101}, {"combatHumans", 102}}));
    ASSERT_EQ(drop.tracks.offset.size(), 2u);
    EXPECT_EQ(drop.tracks.offset[1].value.y, 1.5f);
    EXPECT_EQ(drop.tracks.alpha[1].value.x, 0.0f);
    EXPECT_TRUE(animator->States()->States()[1].loop);
    // The speed of 2 halves the 0.8 s.
    int ends = 0;
    animator->OnStateEnd.Subscribe([&](std::string_view) { ++ends; }).Release();
    // 0.4 s at 60 Hz is 24 frames. Nothing calls Play here: the default state began when the
    // object was instantiated.
    engine.RunFrames(24);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimTemplatesTest, BadStatesFailTheLoadNamingTheStateAndTheProblem) {
    struct Case {
        const char* params;
        const char* message;
    };
    // Each set holds a single fault, so the message has to come from that rule. A state is
    // reported by index and name, as in "[0] (A)", and a misspelt key such as 'lop' is an error
    // instead of being ignored.
    const Case cases[] = {
        {R"({})", "states"},
        {R"({"states": {}})", "must be a list of states"},
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"duration": 1}]})", "\"name\" must be a non-empty string"},
        {R"({"states": [{"name": "A"}]})", "[0] (A): \"duration\" is required"},
        {R"({"states": [{"name": "A", "duration": -1}]})", "must not be negative"},
        {R"({"states": [{"name": "A", "duration": 1, "lop": true}]})", "unknown key 'lop'"},
        {R"({"states": [{"name": "A", "duration": 1, "loop": true, "endEvent": "OnAnimationEnd"}]})",
         "a looping state has no end event"},
        {R"({"states": [{"name": "A", "duration": 1}, {"name": "A", "duration": 2}]})", "'A' appears twice"},
        {R"({"states": [{"name": "A", "duration": 1}], "default": "B"})", "default state 'B'"},
        {R"({"states": [{"name": "A", "duration": 1, "frames": ["HeroCards/101"], "frameRate": 5}]})",
         "unknown sprite 'HeroCards/101'"},
        {R"({"states": [{"name": "A", "duration": 1, "frames": ["combatHumans/101"]}]})", "\"frameRate\""},
        {R"({"states": [{"name": "A", "duration": 1, "alpha": [[0.5, 1], [0.1, 0]]}]})", "must not decrease"},
        {R"({"states": [{"name": "A", "duration": 1}], "speed": -1})", "speed"},
        {R"({"states": [{"name": "A", "duration": 1}], "sped": 1})", "sped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        std::string error = LoadError(c.params);
        EXPECT_NE(error.find("units/Figure.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Figure"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
} // namespace engine
