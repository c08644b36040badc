/*
 * Checks that the params of an "AudioSource" in JSON template text reach the component, and that
 * bad params fail while the text is being loaded. Each test fills a registry with the audio
 * components first, then hands it to the template reader.
 */
#include "engine/audio/AudioTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateError.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The params are spliced in as raw JSON. The source sits on a child, so an error has a two-step
// path to report.
std::string Source(const std::string& params) {
    return R"({"name": "AudioManager", "children": [{"name": "MainTheme", "components": [{"kind": "AudioSource", "params": )" +
           params + "}]}]}";
}

TEST(AudioTemplatesTest, LoadsClipLoopAndVolume) {
    Engine engine;
    ComponentRegistry registry;
    RegisterAudioComponents(registry);
    ObjectTemplate manager = ObjectTemplate::FromText(
        Source(R"({"clip": "MainTheme", "loop": true, "volume": 0.5})"), "scene/AudioManager.json", registry);
    GameObject& copy = Instantiate(manager, nullptr, {0, 0, 0});
    AudioSource* source = copy.Child(0).GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), "MainTheme");
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Volume(), 0.5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioTemplatesTest, BadParamsFailTheLoad) {
    Engine engine;
    ComponentRegistry registry;
    RegisterAudioComponents(registry);
    // In turn: no clip, an empty clip, a volume out of range, and a misspelt key, which must not
    // be ignored.
    for (const char* params :
         {R"({})", R"({"clip": ""})", R"({"clip": "A", "volume": 2})", R"({"clip": "A", "loops": true})"}) {
        SCOPED_TRACE(params);
        try {
            (void)ObjectTemplate::FromText(Source(params), "scene/AudioManager.json", registry);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find("AudioManager/MainTheme"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine
