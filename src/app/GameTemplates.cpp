/*
 * Registers the component kinds that the game's templates may use and loads the unit templates
 * ahead of play. The constructor builds the catalogue, the registry and the library, then
 * registers the kinds, so that a later Get can turn a template's name into a prototype.
 */
#include "app/GameTemplates.h"

#include "battle/bullet/BulletTemplates.h"
#include "battle/hero/HeroTemplates.h"
#include "battle/templates/FieldTemplates.h"
#include "engine/anim/AnimTemplates.h"
#include "engine/audio/AudioTemplates.h"
#include "engine/render/RenderTemplates.h"
#include "engine/template/TemplateParams.h"
#include "engine/trigger2d/TriggerTemplates.h"
#include "engine/ui/UiTemplates.h"

const std::vector<std::string>& GameTemplates::UnitTemplateNames() {
    static const std::vector<std::string> names = {
        "battle/CombatMachinePrefab",
        "battle/Monster",
        "battle/MonsterBullet",
        "battle/HeroBullet",
        "battle/Hero",
        "battle/GridCell",
        "battle/Coin",
        "battle/Wallet",
        "battle/Chest",
        "battle/Tomb",
        "battle/DeathWords",
        "battle/FigurePrefab",
    };
    return names;
}

void RegisterGameComponents(engine::ComponentRegistry& registry, const engine::SpriteCatalog& catalog,
                            engine::TemplateLibrary& library) {
    engine::RegisterRenderComponents(registry, &catalog);
    engine::RegisterAnimComponents(registry, &catalog);
    engine::RegisterAudioComponents(registry);
    engine::RegisterTriggerComponents(registry);
    engine::RegisterUiComponents(registry, &catalog);
    // The player-side parts: bullets ("EffectPlayer", "MoveToTransform", "HeroBullet") and the hero unit's
    // kinds (with "DragableUnit", which machines carry too).
    RegisterBulletComponents(registry);
    RegisterHeroComponents(registry, library);
    // The lambda resolves a name when it is called, not when it is made. It holds the library by
    // reference, so the library must still exist at that time.
    RegisterFieldComponents(registry, [&library](const std::string& name) -> const engine::GameObject& {
        return library.Get(name).Root();
    });
}

GameTemplates::GameTemplates(std::filesystem::path templatesRoot, engine::SpriteCatalog catalog)
    : _catalog(std::move(catalog)), _registry(std::make_unique<engine::ComponentRegistry>()),
      _library(std::make_unique<engine::TemplateLibrary>(std::move(templatesRoot), *_registry)) {
    // Passes the member catalogue, since the parameter has been moved from. The registrations take
    // its address, so it has to stay in place.
    RegisterGameComponents(*_registry, _catalog, *_library);
}

// Members go in reverse order: the library before the registry it was given, the registry before
// the catalogue.
GameTemplates::~GameTemplates() = default;

// The results are dropped because only the loading matters; an error from Get ends the loop at the
// first bad name.
void GameTemplates::LoadUnitTemplates() {
    for (const std::string& name : UnitTemplateNames())
        _library->Get(name);
}
