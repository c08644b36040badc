/*
 * Loads the unit templates from the shipped data folder and checks what battle code relies on:
 * tags, layers, collider sizes, child offsets, and that bound parts point into a live copy.
 * FieldTemplates holds the engine and the sprite catalog read from assets.json. BrokenTemplate
 * adds a temporary folder, where LoadError copies the battle templates, edits one and returns the
 * error text of the load. The first two tests thus cover the shipped data, the others the refusal
 * of a damaged template with a message that names the broken part.
 */
#include "app/GameTemplates.h"

#include "battle/bullet/MoveToTransform.h"
#include "battle/layers/GameLayers.h"
#include "battle/machine/CombatMachine.h"
#include "battle/machine/MachineAnimController.h"
#include "battle/machine/MachineBulletSpawner.h"
#include "battle/machine/MachineRadar.h"
#include "battle/machine/MachineSkillHandler.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterAniController.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/monsterbullet/MonsterBulletSpawner.h"
#include "battle/pickups/PickupSpawners.h"
#include "battle/wand/DragableUnit.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/HealthBarController.h"
#include "battle/widgets/SkillController.h"
#include "battle/widgets/WordsController.h"
#include "battle/widgets/YellController.h"
#include "data/ShippedData.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateError.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

using engine::GameObject;

class FieldTemplates : public ::testing::Test {
protected:
    engine::Engine engine;
    // A member, so it outlives the GameTemplates objects that the tests build from it.
    engine::SpriteCatalog catalog = engine::SpriteCatalog::FromAssetsJson(
        engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json"));

    const GameObject& Root(GameTemplates& templates, const std::string& name) {
        return templates.Get(name).Root();
    }
    // Throws instead of returning null, so a missing child ends the test with the root's name and
    // the path in the message, not with a null dereference.
    static const GameObject& Child(const GameObject& root, const std::string& path) {
        const GameObject* found = root.Find(path);
        if (!found)
            throw std::runtime_error(root.Name() + " has no " + path);
        return *found;
    }
};

TEST_F(FieldTemplates, EveryUnitTemplateLoadsWithItsTagsLayersAndShapes) {
    GameTemplates templates(shipped::DataRoot() / "templates", catalog);
    // An ASSERT, because nothing below makes sense when the load has failed.
    ASSERT_NO_THROW(templates.LoadUnitTemplates());

    struct Body {
        std::string name, tag;
        int layer;
        float circle; // 0: a box
    };
    // These seven units carry a circle on their root. The machine is checked after the loop
    // because its root has a box.
    for (const Body& b : {Body{"battle/Monster", "Monster", GameLayers::MonsterBody, 0.15f},
                          Body{"battle/MonsterBullet", "Untagged", GameLayers::MonsterBullet, 0.5f},
                          Body{"battle/HeroBullet", "Untagged", GameLayers::HeroBullet, 0.5f},
                          Body{"battle/Coin", "Coin", GameLayers::Pickup, 0.12f},
                          Body{"battle/Wallet", "Item", GameLayers::Pickup, 0.12f},
                          Body{"battle/Chest", "Item", GameLayers::Pickup, 0.12f},
                          Body{"battle/Tomb", "Tomb", GameLayers::Pickup, 0.12f}}) {
        // The checks read the same for each row, so the trace adds the template's name to a
        // failure.
        SCOPED_TRACE(b.name);
        const GameObject& root = Root(templates, b.name);
        EXPECT_EQ(root.Tag(), b.tag);
        EXPECT_EQ(root.Layer(), b.layer);
        const auto* circle = root.GetComponent<engine::CircleCollider>();
        // Leaves the whole test when the circle is missing, which keeps Radius from being called
        // on null; the remaining rows are then not checked.
        ASSERT_NE(circle, nullptr);
        EXPECT_FLOAT_EQ(circle->Radius(), b.circle);
    }
    const GameObject& machine = Root(templates, "battle/CombatMachinePrefab");
    EXPECT_EQ(machine.Tag(), "Machine");
    EXPECT_EQ(machine.Layer(), GameLayers::MachineBody);
    ASSERT_NE(machine.GetComponent<engine::BoxCollider>(), nullptr);

    // Radars sit on their layers, untagged, with the range drawn at scale 1.
    const GameObject& monster = Root(templates, "battle/Monster");
    EXPECT_EQ(Child(monster, "MonsterRadar").Layer(), GameLayers::MonsterRadar);
    EXPECT_EQ(Child(monster, "MonsterRadar").Tag(), "Untagged");
    EXPECT_FLOAT_EQ(Child(monster, "MonsterRadar").GetComponent<engine::CircleCollider>()->Radius(), 0.5f);
    EXPECT_EQ(Child(machine, "MachineRadar").Layer(), GameLayers::MachineRadar);
    EXPECT_FLOAT_EQ(Child(machine, "MachineRadar").GetComponent<engine::CircleCollider>()->Radius(), 2.0f);
    EXPECT_FLOAT_EQ(Child(machine, "MachineBulletSpawner").GetTransform().LocalPosition().y, 0.1f);
    EXPECT_FLOAT_EQ(Child(monster, "MonsterSpawner").GetTransform().LocalPosition().z, 0.1f);
}

// A unit is a live copy of its template: every part the template bound must point into that copy, never at
// the template's own objects nor at nothing (a machine copy without its DragableUnit cannot be placed).
TEST_F(FieldTemplates, ALiveCopyOfAUnitHoldsItsOwnParts) {
    GameTemplates templates(shipped::DataRoot() / "templates", catalog);
    templates.LoadUnitTemplates();
    engine::Scene& scene = engine.ActiveScene();
    // Tells whether a bound handle leads into the given copy. It starts at the object, or at a
    // component's owner, and climbs the parents until it meets the copy by address. The copy's own
    // root counts as inside, and a component on a direct child matches at the second step. An
    // empty handle gives false, and so does a part of the template, since its chain of parents
    // does not contain the copy.
    auto inCopy = [](const auto& handle, const GameObject& copy) {
        const auto* part = handle.Get();
        if (!part)
            return false;
        // Handles here hold either a GameObject or a component. The choice is made at compile
        // time, because assigning a component to a GameObject pointer would not compile.
        const GameObject* at = nullptr;
        if constexpr (std::is_base_of_v<GameObject, std::remove_cvref_t<decltype(*part)>>)
            at = part;
        else
            at = &part->Owner();
        for (; at; at = at->Parent())
            if (at == &copy)
                return true;
        return false;
    };

    const GameObject& machine = scene.Instantiate(Root(templates, "battle/CombatMachinePrefab"));
    const auto& m = *machine.GetComponent<CombatMachine>();
    const GameObject& monster = scene.Instantiate(Root(templates, "battle/Monster"));
    const auto& c = *monster.GetComponent<CombatMonster>();
    // Results are gathered first and reported by name afterwards. The two radar rows of each unit
    // go through its radar handle, so MachineRadar and MonsterRadar must be bound for the table to
    // be built at all.
    const std::pair<const char*, bool> parts[] = {
        {"MachineSprite", inCopy(m.MachineSprite, machine)},
        {"IsPlayerSpawn", inCopy(m.IsPlayerSpawn, machine)},
        {"MachineAnimController", inCopy(m.MachineAnimController, machine)},
        {"MachineRadar", inCopy(m.MachineRadar, machine)},
        {"MachineSkillHandler", inCopy(m.MachineSkillHandler, machine)},
        {"MachineBulletSpawner", inCopy(m.MachineBulletSpawner, machine)},
        {"machine's ToBeMonsterTargetUnit", inCopy(m.ToBeMonsterTargetUnit, machine)},
        {"machine's DragableUnit", inCopy(m.DragableUnit, machine)},
        {"machine's HealthBarController", inCopy(m.HealthBarController, machine)},
        {"machine's FigureController", inCopy(m.FigureController, machine)},
        {"SkillController", inCopy(m.SkillController, machine)},
        {"machine radar's circle", inCopy(m.MachineRadar->_circleCollider2D, machine)},
        {"machine radar's RadarSprite", inCopy(m.MachineRadar->RadarSprite, machine)},
        {"MonsterAniController", inCopy(c.MonsterAniController, monster)},
        {"MoveToTransform", inCopy(c.MoveToTransform, monster)},
        {"MonsterRadar", inCopy(c.MonsterRadar, monster)},
        {"MonsterBulletSpawner", inCopy(c.MonsterBulletSpawner, monster)},
        {"CoinSpawner", inCopy(c.CoinSpawner, monster)},
        {"ItemSpawner", inCopy(c.ItemSpawner, monster)},
        {"TombSpawner", inCopy(c.TombSpawner, monster)},
        {"DeathWordsSpawner", inCopy(c.DeathWordsSpawner, monster)},
        {"MonsterSpawner", inCopy(c.MonsterSpawner, monster)},
        {"MonsterSprite", inCopy(c.MonsterSprite, monster)},
        {"IsChiefState", inCopy(c.IsChiefState, monster)},
        {"IsBossState", inCopy(c.IsBossState, monster)},
        {"monster's HealthBarController", inCopy(c.HealthBarController, monster)},
        {"monster's FigureController", inCopy(c.FigureController, monster)},
        {"WordsController", inCopy(c.WordsController, monster)},
        {"YellController", inCopy(c.YellController, monster)},
        {"monster radar's circle", inCopy(c.MonsterRadar->_circleCollider2D, monster)},
        {"monster radar's RadarSprite", inCopy(c.MonsterRadar->RadarSprite, monster)},
    };
    // EXPECT keeps the loop going, so one run lists every unbound part.
    for (const auto& [name, bound] : parts)
        EXPECT_TRUE(bound) << name << " does not point into the copy";
}

// A copy of a shipped template with one edit, loaded from a temporary folder next to copies of the others.
class BrokenTemplate : public FieldTemplates {
protected:
    // googletest builds a new fixture for each test, so tests do not share this folder, but
    // several LoadError calls within one test do.
    engine::testing_support::TempFolder folder;

    // Gives the text of the TemplateError, or "" when the load succeeds. Both name and drop are
    // paths below the template folder without the extension, such as battle/Monster. Other
    // exceptions leave the function and fail the test.
    std::string LoadError(const std::string& name, const std::function<void(nlohmann::json&)>& edit,
                          const std::string& drop = "") {
        std::filesystem::create_directories(folder.Path() / "battle");
        // Copying again on each call undoes the edit and the removal of an earlier one, so a
        // second LoadError starts from the shipped files. Without overwrite_existing, copy_file
        // would fail on the files already there.
        for (const auto& entry :
             std::filesystem::directory_iterator(shipped::DataRoot() / "templates/battle"))
            std::filesystem::copy_file(entry.path(), folder.Path() / "battle" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        nlohmann::json value = shipped::ReadJson("templates/" + name + ".json");
        edit(value);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the load reads it. The JSON is written out anew, so its line positions can differ
        // from the shipped file, and the tests look for names in the message instead.
        std::ofstream(folder.Path() / (name + ".json")) << value.dump(2);
        // Has to come after the copying, which would otherwise put the file back.
        if (!drop.empty())
            std::filesystem::remove(folder.Path() / (drop + ".json"));
        // A new object for each call, so nothing loaded earlier can stand in for the broken file.
        GameTemplates templates(folder.Path(), catalog);
        try {
            templates.LoadUnitTemplates();
        } catch (const engine::TemplateError& e) {
            return e.what();
        }
        return "";
    }

    // Removes the first direct child with that name and returns at once, since erase invalidates
    // the iterator the loop would advance. It throws when there is no such child, so a rename in
    // the shipped template cannot leave the test running on an unedited copy.
    static void RemoveChild(nlohmann::json& node, const std::string& name) {
        auto& children = node["children"];
        for (auto it = children.begin(); it != children.end(); ++it)
            if ((*it)["name"] == name) {
                children.erase(it);
                return;
            }
        throw std::runtime_error("no child " + name);
    }
};

TEST_F(BrokenTemplate, AMissingBoundChildStopsTheLoadNamingTheFileTheChildAndTheKind) {
    // Searching for parts of the message leaves its wording free, as long as it names the file,
    // the child and the component that needed it. The full text is printed on failure.
    const std::string radar =
        LoadError("battle/Monster", [](nlohmann::json& v) { RemoveChild(v, "MonsterRadar"); });
    EXPECT_NE(radar.find("battle/Monster.json"), std::string::npos) << radar;
    EXPECT_NE(radar.find("MonsterRadar"), std::string::npos) << radar;
    EXPECT_NE(radar.find("CombatMonster"), std::string::npos) << radar;

    const std::string spawner = LoadError("battle/CombatMachinePrefab",
                                          [](nlohmann::json& v) { RemoveChild(v, "MachineBulletSpawner"); });
    EXPECT_NE(spawner.find("MachineBulletSpawner"), std::string::npos) << spawner;
}

TEST_F(BrokenTemplate, ANodeWithoutTheBoundComponentAndAMissingBulletTemplateAreNamed) {
    // Goes down two levels, Canvas and then HealthBar, and removes a component by position. The
    // test therefore depends on the order of HealthBar's components in Monster.json.
    const std::string noSlider = LoadError("battle/Monster", [](nlohmann::json& v) {
        for (auto& child : v["children"])
            if (child["name"] == "Canvas")
                for (auto& widget : child["children"])
                    if (widget["name"] == "HealthBar")
                        widget["components"].erase(1); // the Slider
    });
    EXPECT_NE(noSlider.find("has no Slider"), std::string::npos) << noSlider;

    // The edit does nothing here; the load must fail because the file of the bullet template has
    // been removed.
    const std::string noBullet = LoadError(
        "battle/Monster", [](nlohmann::json&) {}, "battle/MonsterBullet");
    EXPECT_NE(noBullet.find("MonsterBullet"), std::string::npos) << noBullet;
}

} // namespace
