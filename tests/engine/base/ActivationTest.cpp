#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Overrides no hook: once it has been enabled, disabled and updated it has nothing left to do.
class Quiet : public Component {};

// Records the activation hooks it overrides as "<tag>.on" / "<tag>.off".
class Hears : public Component {
public:
    Hears(Journal journal, std::string tag, bool enable = true, bool disable = true)
        : _journal(std::move(journal)), _tag(std::move(tag)), _enable(enable), _disable(disable) {}
    bool hideOnEnable = false;

protected:
    void OnEnable() override {
        if (_enable)
            _journal->push_back(_tag + ".on");
        if (hideOnEnable) {
            hideOnEnable = false;
            Owner().SetActive(false);
        }
    }
    void OnDisable() override {
        if (_disable)
            _journal->push_back(_tag + ".off");
    }

private:
    Journal _journal;
    std::string _tag;
    bool _enable, _disable;
};

class StartOnly : public Component {
public:
    explicit StartOnly(Journal journal) : _journal(std::move(journal)) {}

protected:
    void Start() override { _journal->push_back("started"); }

private:
    Journal _journal;
};

class ActivationTest : public ::testing::Test {
protected:
    // Hides and shows the object over a few frames, so the quiet components have run every default.
    void Cycle(GameObject& o, int rounds) {
        for (int i = 0; i < rounds; ++i) {
            engine.Tick();
            o.SetActive(false);
            engine.Tick();
            o.SetActive(true);
        }
    }

    Engine engine;
    Scene& scene = engine.ActiveScene();
    Journal journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(ActivationTest, QuietComponentsAmongListenersLeaveEveryHookInOrder) {
    struct Case {
        const char* name;
        // q quiet, e enable only, d disable only, h both; the listeners are tagged by their place.
        std::string parts;
    };
    const Case cases[] = {
        {"listeners between quiet ones", "qeqdhq"},
        {"listeners only", "hed"},
        {"quiet only", "qqq"},
        {"listeners after many quiet ones", std::string(33, 'q') + "hqdqe"},
        {"listeners spread over many components",
         "h" + std::string(30, 'q') + "eqqd" + std::string(30, 'q') + "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.Create("O");
        std::vector<std::string> on, off;
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            const std::string tag = std::to_string(i);
            const char kind = c.parts[i];
            if (kind == 'q')
                o.AddComponent<Quiet>();
            else
                o.AddComponent<Hears>(journal, tag, kind != 'd', kind != 'e');
            if (kind == 'h' || kind == 'e')
                on.push_back(tag + ".on");
            if (kind == 'h' || kind == 'd')
                off.push_back(tag + ".off");
        }
        Cycle(o, 2);
        for (int round = 0; round < 3; ++round) {
            journal->clear();
            o.SetActive(false);
            EXPECT_EQ(*journal, off);
            journal->clear();
            o.SetActive(true);
            EXPECT_EQ(*journal, on);
            engine.Tick();
        }
        o.Destroy();
        engine.Tick();
    }
}

TEST_F(ActivationTest, AHookHidingItsObjectStopsTheRestPastQuietComponents) {
    GameObject& o = scene.Create("O");
    auto& hider = o.AddComponent<Hears>(journal, "hider");
    o.AddComponent<Quiet>();
    o.AddComponent<Hears>(journal, "later");
    Cycle(o, 2);
    o.SetActive(false);
    journal->clear();
    hider.hideOnEnable = true;
    o.SetActive(true);
    EXPECT_EQ(*journal, (std::vector<std::string>{"hider.on", "hider.off"}));
    EXPECT_FALSE(o.ActiveInHierarchy());
    journal->clear();
    o.SetActive(true);
    EXPECT_EQ(*journal, (std::vector<std::string>{"hider.on", "later.on"}));
}

TEST_F(ActivationTest, AComponentWaitingToStartIsWokenByActivationThoughItHearsNoHook) {
    GameObject& parent = scene.Create("P");
    GameObject& o = scene.Create("O", &parent);
    o.AddComponent<Quiet>();
    o.AddComponent<StartOnly>(journal);
    parent.SetActive(false); // both defaults have run before its Start pass
    parent.SetActive(true);
    parent.SetActive(false);
    engine.Tick();
    engine.Tick();
    EXPECT_TRUE(journal->empty());
    parent.SetActive(true);
    engine.Tick();
    EXPECT_EQ(*journal, (std::vector<std::string>{"started"}));
}

TEST_F(ActivationTest, ActiveLifeEndsAtTheFirstDeactivationAfterItWasTaken) {
    GameObject& parent = scene.Create("P");
    GameObject& o = scene.Create("O", &parent);
    o.AddComponent<Quiet>();
    const Lifetime whileActive = o.ActiveLife();
    parent.SetActive(false);
    EXPECT_FALSE(whileActive.Alive());
    const Lifetime whileInactive = o.ActiveLife();
    parent.SetActive(true);
    EXPECT_TRUE(whileInactive.Alive());
    o.SetActive(false);
    EXPECT_FALSE(whileInactive.Alive());
    o.SetActive(true);
    o.SetActive(false); // nothing taken since the last one
    o.SetActive(true);
    const Lifetime afterQuietRounds = o.ActiveLife();
    EXPECT_TRUE(afterQuietRounds.Alive());
    parent.SetActive(false);
    EXPECT_FALSE(afterQuietRounds.Alive());
    parent.SetActive(true);
    const Lifetime untilDestroyed = o.ActiveLife();
    o.Destroy();
    EXPECT_FALSE(untilDestroyed.Alive());
}

} // namespace
} // namespace engine
