/*
 * Teaches a component registry how to build the battle field's components from template
 * parameters. Each registered factory creates one component, fills its handles and options from
 * the parameters, and returns it to the registry. Handles to nodes and their components are set by
 * callbacks given to Reference, while other template files are looked up by name during the
 * factory call itself. A value or node that doesn't fit raises an error that names the key
 * concerned. The public function at the end runs the four group functions, which share the lookup
 * but otherwise don't depend on each other.
 */
#include "battle/templates/FieldTemplates.h"

#include "battle/bullet/MoveToTransform.h"
#include "battle/machine/CombatMachine.h"
#include "battle/machine/MachineAnimController.h"
#include "battle/machine/MachineBulletSpawner.h"
#include "battle/machine/MachineRadar.h"
#include "battle/machine/MachineSkillHandler.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterAniController.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/monsterbullet/MonsterBullet.h"
#include "battle/monsterbullet/MonsterBulletSpawner.h"
#include "battle/pickups/PickupSpawners.h"
#include "battle/pickups/Pickups.h"
#include "battle/wand/DragableUnit.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/FigurePrefab.h"
#include "battle/widgets/HealthBarController.h"
#include "battle/widgets/SkillController.h"
#include "battle/widgets/WordsController.h"
#include "battle/widgets/YellController.h"
#include "engine/base/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateError.h"
#include "engine/template/TemplateParams.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::TemplateParams;

// Obtains the text that Fail puts around a message by failing with an empty one and catching the
// error. There is no return after the try block, so this relies on Fail throwing for every key.
std::string MessagePrefix(const TemplateParams& p, std::string_view key) {
    try {
        p.Fail(key, "");
    } catch (const engine::TemplateError& e) {
        return e.what();
    }
}

// A reference to a node that must carry a component of type T; the handle is set to that component.
template <class T>
void Bind(TemplateParams& p, std::string_view key, const char* kindName, engine::Handle<T>& field) {
    // Built up front and captured by value, so the callback can word its error without holding on
    // to the parameters object.
    std::string prefix = MessagePrefix(p, key);
    // The callback keeps this address, so the field must stay in place until the callback has run.
    // The factories meet this by binding members of a heap object: returning the unique_ptr moves
    // ownership, not the component.
    engine::Handle<T>* target = &field;
    p.Reference(key, [prefix, kindName, target](GameObject& node) {
        // The type searched for follows from the handle's own type. kindName serves the error text
        // alone, so a wrong name there misleads the reader of the message but doesn't change which
        // component is bound.
        T* component = node.GetComponent<T>();
        if (!component)
            throw engine::TemplateError(prefix + "node '" + node.Name() + "' has no " + kindName);
        *target = component;
    });
}

// A reference to a node itself.
void BindNode(TemplateParams& p, std::string_view key, engine::Handle<GameObject>& field,
              bool required = true) {
    // The address is captured as in Bind, with the same demand on the field's lifetime. A node
    // needs no particular component here, so there is nothing to check in the callback.
    engine::Handle<GameObject>* target = &field;
    p.Reference(
        key, [target](GameObject& node) { *target = &node; }, required);
}

// Another template file, by name, whose root the handle keeps.
void BindTemplate(TemplateParams& p, std::string_view key, const TemplateRootLookup& lookup,
                  engine::Handle<const GameObject>& field, bool required = true) {
    // An absent optional key leaves the handle as it was. A key that is present must still name a
    // template that loads, even when it is optional.
    if (!required && !p.Has(key))
        return;
    const std::string name = p.String(key);
    try {
        // The handle gets the address of the root that the lookup returns; the tree isn't copied
        // here. The lookup must therefore return a reference to a lasting object, not to a
        // temporary.
        field = &lookup(name);
    } catch (const std::exception& e) {
        // Failures of the lookup are reported again under this key, with the template's name
        // added, so that the message leads to the file that made the reference and not just to the
        // one that failed.
        p.Fail(key, std::string("template '") + name + "': " + e.what());
    }
}

// Factory for components that take nothing from the template. The parameter is there because the
// registry calls every factory with the same signature, and it is left unread.
template <class T> std::unique_ptr<engine::Component> Plain(TemplateParams&) {
    return std::make_unique<T>();
}

// Registers the monster, its helper components and its bullet. The lookup is needed by the bullet
// spawner alone; the other factories here capture nothing.
void RegisterMonsterComponents(engine::ComponentRegistry& registry, const TemplateRootLookup& templateRoot) {
    registry.Register("CombatMonster", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        // The component must exist before the first Bind, because the callbacks store addresses of
        // its members. BoundParts copies just the members it lists, so a handle added here but not
        // to such a list isn't carried to a copy by it.
        auto m = std::make_unique<CombatMonster>();
        Bind(p, "MonsterAniController", "MonsterAniController", m->MonsterAniController);
        Bind(p, "MoveToTransform", "MoveToTransform", m->MoveToTransform);
        Bind(p, "MonsterRadar", "MonsterRadar", m->MonsterRadar);
        Bind(p, "MonsterBulletSpawner", "MonsterBulletSpawner", m->MonsterBulletSpawner);
        Bind(p, "CoinSpawner", "CoinSpawner", m->CoinSpawner);
        Bind(p, "ItemSpawner", "ItemSpawner", m->ItemSpawner);
        Bind(p, "TombSpawner", "TombSpawner", m->TombSpawner);
        Bind(p, "DeathWordsSpawner", "DeathWordsSpawner", m->DeathWordsSpawner);
        Bind(p, "MonsterSpawner", "MonsterSpawner", m->MonsterSpawner);
        // The key names the part's role and the kind names the component the node must carry, so
        // the two differ here, unlike in the lines above.
        Bind(p, "MonsterSprite", "SpriteRenderer", m->MonsterSprite);
        BindNode(p, "IsChiefState", m->IsChiefState);
        BindNode(p, "IsBossState", m->IsBossState);
        Bind(p, "HealthBarController", "HealthBarController", m->HealthBarController);
        Bind(p, "FigureController", "FigureController", m->FigureController);
        Bind(p, "WordsController", "WordsController", m->WordsController);
        Bind(p, "YellController", "YellController", m->YellController);
        return m;
    });
    registry.Register("MonsterRadar", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto radar = std::make_unique<MonsterRadar>();
        // The template key is "circle", not the member's name. Renaming the member leaves
        // templates valid, while changing the key breaks them.
        Bind(p, "circle", "CircleCollider", radar->_circleCollider2D);
        BindNode(p, "RadarSprite", radar->RadarSprite);
        return radar;
    });
    registry.Register("MonsterAniController", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto animation = std::make_unique<MonsterAniController>();
        BindNode(p, "Diz", animation->Diz);
        return animation;
    });
    // The lambda captures the lookup by value, although this function receives it by reference.
    // The stored factory can thus run after the registering function has returned.
    registry.Register("MonsterBulletSpawner",
                      [templateRoot](TemplateParams& p) -> std::unique_ptr<engine::Component> {
                          auto spawner = std::make_unique<MonsterBulletSpawner>();
                          BindTemplate(p, "MonsterBullet", templateRoot, spawner->MonsterBullet);
                          return spawner;
                      });
    // The option goes through the constructor and not into a field afterwards. A template that
    // omits the key gets a spawner that isn't wild.
    registry.Register("MonsterSpawner", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        return std::make_unique<MonsterSpawner>(p.Bool("IsWildSpawner", false));
    });
    // This component is registered with the monsters, but it is the machine's factory that binds a
    // handle to it.
    registry.Register("ToBeMonsterTargetUnit", Plain<ToBeMonsterTargetUnit>);
    registry.Register("MonsterBullet", Plain<MonsterBullet>);
}

// Pickups and death texts.
void RegisterPickupComponents(engine::ComponentRegistry& registry, const TemplateRootLookup& templateRoot) {
    registry.Register("CoinSpawner", [templateRoot](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto spawner = std::make_unique<CoinSpawner>();
        BindTemplate(p, "CoinPrefab", templateRoot, spawner->CoinPrefab);
        return spawner;
    });
    registry.Register("ItemSpawner", [templateRoot](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto spawner = std::make_unique<ItemSpawner>();
        // Both prefabs are required, so an item spawner can't be built from a template that names
        // just one of them.
        BindTemplate(p, "WalletItemPrefab", templateRoot, spawner->WalletItemPrefab);
        BindTemplate(p, "ChestItemPrefab", templateRoot, spawner->ChestItemPrefab);
        return spawner;
    });
    registry.Register("TombSpawner", [templateRoot](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto spawner = std::make_unique<TombSpawner>();
        BindTemplate(p, "TombPrefab", templateRoot, spawner->TombPrefab);
        return spawner;
    });
    registry.Register("DeathWordsSpawner", Plain<DeathWordsSpawner>);
    registry.Register("Coin", Plain<Coin>);
    registry.Register("Item", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto item = std::make_unique<Item>();
        // The key is spelled this way in templates too and must match exactly. A missing key means
        // "wallet"; the comparison is case-sensitive, so "Wallet" fails.
        const std::string kind = p.String("ItemTpye", "wallet");
        if (kind == "wallet")
            item->ItemTpye = ItemTpye::wallet;
        else if (kind == "chest")
            item->ItemTpye = ItemTpye::chest;
        else
            p.Fail("ItemTpye", "must be \"wallet\" or \"chest\"");
        return item;
    });
    registry.Register("Tomb", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto tomb = std::make_unique<Tomb>();
        Bind(p, "Words", "Text", tomb->Words);
        return tomb;
    });
    registry.Register("DeathWords", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto words = std::make_unique<DeathWords>();
        Bind(p, "Words", "Text", words->Words);
        words->duration = p.Float("duration", 5.0f);
        // Written as a negated test so that NaN is rejected along with 0 and negative values;
        // duration <= 0 would let NaN through.
        if (!(words->duration > 0))
            p.Fail("duration", "must be above 0");
        return words;
    });
}

// Registers the machine, its radar, skill handler, bullet spawner and animation. As with monsters,
// the machine's own factory just connects parts; each part is built by its own factory.
void RegisterMachineComponents(engine::ComponentRegistry& registry, const TemplateRootLookup& templateRoot) {
    registry.Register("CombatMachine", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto m = std::make_unique<CombatMachine>();
        Bind(p, "MachineSprite", "SpriteRenderer", m->MachineSprite);
        BindNode(p, "IsPlayerSpawn", m->IsPlayerSpawn);
        Bind(p, "MachineAnimController", "MachineAnimController", m->MachineAnimController);
        Bind(p, "MachineRadar", "MachineRadar", m->MachineRadar);
        Bind(p, "MachineSkillHandler", "MachineSkillHandler", m->MachineSkillHandler);
        Bind(p, "MachineBulletSpawner", "MachineBulletSpawner", m->MachineBulletSpawner);
        Bind(p, "ToBeMonsterTargetUnit", "ToBeMonsterTargetUnit", m->ToBeMonsterTargetUnit);
        Bind(p, "DragableUnit", "DragableUnit", m->DragableUnit);
        Bind(p, "HealthBarController", "HealthBarController", m->HealthBarController);
        Bind(p, "FigureController", "FigureController", m->FigureController);
        Bind(p, "SkillController", "SkillController", m->SkillController);
        return m;
    });
    registry.Register("MachineRadar", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto radar = std::make_unique<MachineRadar>();
        Bind(p, "circle", "CircleCollider", radar->_circleCollider2D);
        BindNode(p, "RadarSprite", radar->RadarSprite);
        return radar;
    });
    registry.Register("MachineSkillHandler", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto skill = std::make_unique<MachineSkillHandler>();
        // This handle is set separately from the machine's handle of the same name. Each comes
        // from its own component's parameters, and nothing here compares the two.
        Bind(p, "MachineBulletSpawner", "MachineBulletSpawner", skill->MachineBulletSpawner);
        return skill;
    });
    registry.Register("MachineBulletSpawner",
                      [templateRoot](TemplateParams& p) -> std::unique_ptr<engine::Component> {
                          auto spawner = std::make_unique<MachineBulletSpawner>();
                          // The bullet's template is resolved while the spawner is being built, so
                          // an unknown name fails at this point and not at the first shot.
                          BindTemplate(p, "HeroBullet", templateRoot, spawner->HeroBullet);
                          return spawner;
                      });
    registry.Register("MachineAnimController", Plain<MachineAnimController>);
}

// Registers the components that show a unit's state: health bar, figures, skill button and texts.
// Their targets are engine UI components or plain nodes.
void RegisterWidgetComponents(engine::ComponentRegistry& registry, const TemplateRootLookup& templateRoot) {
    registry.Register("HealthBarController", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto bar = std::make_unique<HealthBarController>();
        Bind(p, "HealthBarSlider", "Slider", bar->HealthBarSlider);
        return bar;
    });
    registry.Register("FigureController",
                      [templateRoot](TemplateParams& p) -> std::unique_ptr<engine::Component> {
                          auto figures = std::make_unique<FigureController>();
                          // The one optional template in these factories. Without the key the
                          // handle keeps its initial value, so code that uses FigurePrefab has to
                          // allow for an unset handle. Parent, bound next, stays required.
                          BindTemplate(p, "FigurePrefab", templateRoot, figures->FigurePrefab, false);
                          BindNode(p, "Parent", figures->Parent);
                          return figures;
                      });
    registry.Register("FigurePrefab", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto figure = std::make_unique<FigurePrefab>();
        Bind(p, "FigureText", "Text", figure->FigureText);
        return figure;
    });
    registry.Register("SkillController", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto skill = std::make_unique<SkillController>();
        Bind(p, "SkillImage", "Image", skill->SkillImage);
        Bind(p, "SkillButton", "Button", skill->SkillButton);
        // The key has to be written in templates with this same spelling; a corrected spelling in
        // one place alone would no longer match.
        Bind(p, "ConsumeEnegry", "Text", skill->ConsumeEnegry);
        return skill;
    });
    registry.Register("WordsController", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto words = std::make_unique<WordsController>();
        Bind(p, "WordsText", "Text", words->WordsText);
        return words;
    });
    registry.Register("YellController", [](TemplateParams& p) -> std::unique_ptr<engine::Component> {
        auto yell = std::make_unique<YellController>();
        // Makes one required key for each image slot, counting from image0 to ImageCount - 1.
        // Raising ImageCount therefore demands a further node from every template with this
        // component. The joined string lives just until the call ends, which is enough because
        // BindNode's callback doesn't capture the key.
        for (int i = 0; i < YellController::ImageCount; ++i)
            BindNode(p, "image" + std::to_string(i), yell->images[static_cast<std::size_t>(i)]);
        return yell;
    });
}

} // namespace

// Takes the lookup by value and lends it to the groups, whose factories make their own copies
// where they need one. The component names are distinct across the groups, so the order of these
// calls doesn't decide which factory a name gets.
void RegisterFieldComponents(engine::ComponentRegistry& registry, TemplateRootLookup templateRoot) {
    RegisterMonsterComponents(registry, templateRoot);
    RegisterPickupComponents(registry, templateRoot);
    RegisterMachineComponents(registry, templateRoot);
    RegisterWidgetComponents(registry, templateRoot);
}
