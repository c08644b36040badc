#pragma once

#include "engine/base/Component.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The game's template kinds and its template library over data/templates, owned by the game scene (on its
// "Templates" object) so that every prototype lives as long as the scene.
class GameTemplates final : public engine::Component {
public:
    // The unit templates the scene set-up loads at once: a template lacking a bound child or component stops
    // the start of the game naming both.
    static const std::vector<std::string>& UnitTemplateNames();

    // catalog: the pictures templates may name.
    GameTemplates(std::filesystem::path templatesRoot, engine::SpriteCatalog catalog);
    ~GameTemplates() override;

    engine::ComponentRegistry& Registry() { return *_registry; }
    // Throws engine::TemplateError for a missing or broken file.
    const engine::ObjectTemplate& Get(const std::string& name) { return _library->Get(name); }
    // Loads every unit template.
    void LoadUnitTemplates();

    std::string TypeName() const override { return "GameTemplates"; }

private:
    engine::SpriteCatalog _catalog;
    std::unique_ptr<engine::ComponentRegistry> _registry;
    std::unique_ptr<engine::TemplateLibrary> _library;
};

// The engine's kinds, the core's and the battle's, for a library (tests build their own on other folders).
void RegisterGameComponents(engine::ComponentRegistry& registry, const engine::SpriteCatalog& catalog,
                            engine::TemplateLibrary& library);
