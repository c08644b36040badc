/*
 * Parses arbitrary bytes as an object template against the component kinds registered here. Bad
 * input may end only in a TemplateError that starts with the given file name. A template that
 * loads is instantiated in a fresh engine and ticked, destroyed and ticked again, so faults in
 * building, drawing or teardown show up too.
 */
#include "app/DataRoot.h"
#include "engine/files/DiskFileStore.h"
#include "fuzz/FuzzTargets.h"

#include "core/views/View.h"
#include "engine/anim/AnimTemplates.h"
#include "engine/audio/AudioTemplates.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/render/RenderTemplates.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateError.h"
#include "engine/trigger2d/TriggerTemplates.h"
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/UiTemplates.h"
#include "fuzz/FuzzCheck.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace fuzz {
namespace {

// Every kind a shipped template may name, with the shipped picture lists.
struct Kinds {
    Kinds() {
        const engine::ReadTextResult assets = engine::ReadWholeFile(GameDataRoot() / "assets.json");
        // Filled before the registrations below, which are given the catalog's address.
        catalog = engine::SpriteCatalog::FromAssetsJson(assets.text.value_or(""));
        engine::RegisterRenderComponents(registry, &catalog);
        engine::RegisterAnimComponents(registry, &catalog);
        engine::RegisterAudioComponents(registry);
        engine::RegisterUiComponents(registry, &catalog);
        engine::RegisterTriggerComponents(registry);
        AOT::Views::RegisterViewComponents(registry);
    }
    // Declared before the registry, so it is destroyed after it; the registered kinds were given a
    // pointer to it.
    engine::SpriteCatalog catalog;
    engine::ComponentRegistry registry;
};

const engine::ComponentRegistry& Registry() {
    static const Kinds kinds;
    return kinds.registry;
}

} // namespace

int FuzzTemplate(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::ObjectTemplate> templ;
    try {
        // Only TemplateError counts as a refusal; another exception type leaves this function and
        // ends the fuzzer run as a crash.
        templ.emplace(engine::ObjectTemplate::FromText(text, "fuzz.json", Registry()));
    } catch (const engine::TemplateError& error) {
        Check(std::string_view(error.what()).starts_with("fuzz.json"),
              "a template error does not name the file");
        return 0;
    }

    // What loads must also come to life: copied into a scene, laid out, drawn and run for two frames.
    engine::Engine engine;
    engine::DrawRecorder::Install(engine);
    engine::GameObject& copy = engine::Instantiate(*templ, nullptr, {0, 0, 0});
    engine.Tick();
    // Destroyed between the ticks, so the second frame runs over an object that is already given
    // up.
    copy.Destroy();
    engine.Tick();
    return 0;
}

} // namespace fuzz
