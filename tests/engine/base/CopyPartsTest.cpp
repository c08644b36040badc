#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A copied tree's objects and components share one block (the copy makes one allocation): these tests free
// the parts in every order the game does and check each ends once, in order, and the live ones stay whole
// (the sanitizers watch the memory of the ended ones).
namespace engine {
namespace {

std::vector<std::string>& Ended() {
    static std::vector<std::string> ended;
    return ended;
}

// Writes its label on its destruction; its payload is checked to be intact while it lives.
class Tracked final : public Component {
public:
    explicit Tracked(std::string label) : label(std::move(label)) { payload.fill(0x5a); }
    ~Tracked() override { Ended().push_back(label); }
    std::string label;
    std::array<std::uint8_t, 40> payload{};
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    bool Intact() const {
        for (std::uint8_t b : payload)
            if (b != 0x5a)
                return false;
        return true;
    }
};

// Needs more than the usual alignment: its copy cannot lie in a block.
class alignas(64) Wide final : public Component {
public:
    ~Wide() override { Ended().push_back("wide"); }
    double values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// Its Clone fails after the copy was made (placed in the copy's block).
class FailsAfterCloning final : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        std::unique_ptr<Component> copy = CloneAs(*this);
        throw std::runtime_error("no copy today");
    }
};

// No Clone: copying it fails.
class Uncopyable final : public Component {};

class CopyPartsTest : public ::testing::Test {
protected:
    void SetUp() override { Ended().clear(); }

    // Root "R" (components r0, r1) with children "A" (a0) and "B" (b0), B with child "C" (c0).
    GameObject& MakeSource() {
        GameObject& root = scene.Create("R");
        root.AddComponent<Tracked>("r0");
        root.AddComponent<Tracked>("r1");
        scene.Create("A", &root).AddComponent<Tracked>("a0");
        GameObject& b = scene.Create("B", &root);
        b.AddComponent<Tracked>("b0");
        scene.Create("C", &b).AddComponent<Tracked>("c0");
        return root;
    }
    static bool AllIntact(const GameObject& o) {
        for (const auto& c : o.Components())
            if (const auto* t = ComponentCast<Tracked>(c.get()); t && !t->Intact())
                return false;
        return true;
    }

    Engine engine;
    Scene& scene = engine.ActiveScene();
};

// Each case frees a copy's parts in a different order; it runs on the first copy of the source (before the
// component's size is known, so its parts take the heap) and on later ones (all in the block).
TEST_F(CopyPartsTest, PartsOfACopyEndOnceInFlushOrderWhicheverPartGoesFirst) {
    GameObject& source = MakeSource();
    const std::vector<std::string> whole{"c0", "a0", "b0", "r0", "r1"};
    for (int copyNumber = 0; copyNumber < 3; ++copyNumber) {
        SCOPED_TRACE(copyNumber);
        // The whole copy at once: deepest first, then creation order; each object's components first to last.
        {
            GameObject& copy = scene.Instantiate(source);
            Ended().clear();
            copy.Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(), whole);
        }
        // A child first, the rest later: the live parts stay whole meanwhile.
        {
            GameObject& copy = scene.Instantiate(source);
            Ended().clear();
            copy.Find("B")->Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(), (std::vector<std::string>{"c0", "b0"}));
            EXPECT_TRUE(AllIntact(copy));
            EXPECT_TRUE(AllIntact(*copy.Find("A")));
            Ended().clear();
            copy.Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(), (std::vector<std::string>{"a0", "r0", "r1"}));
        }
        // A grandchild moved out of the copy outlives it, and a component added to the copy later goes with
        // it.
        {
            GameObject& copy = scene.Instantiate(source);
            copy.AddComponent<Tracked>("r2");
            GameObject& moved = *copy.Find("B/C");
            moved.SetParent(nullptr);
            Handle<Tracked> movedPart = moved.GetComponent<Tracked>();
            Ended().clear();
            copy.Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(), (std::vector<std::string>{"a0", "b0", "r0", "r1", "r2"}));
            ASSERT_TRUE(movedPart);
            EXPECT_TRUE(movedPart->Intact());
            EXPECT_EQ(movedPart->label, "c0");
            Ended().clear();
            moved.Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(), (std::vector<std::string>{"c0"}));
            EXPECT_FALSE(movedPart);
        }
    }
    // Copies made under a fresh copy (an effect under a bullet) may share its block: they end with their
    // host, or after it once moved out.
    GameObject& effect = scene.Create("E");
    effect.AddComponent<Tracked>("e0");
    effect.AddComponent<Tracked>("e1");
    for (int copyNumber = 0; copyNumber < 3; ++copyNumber) {
        SCOPED_TRACE(copyNumber);
        {
            GameObject& host = scene.Instantiate(source);
            scene.Instantiate(effect, &host);
            scene.Instantiate(effect, host.Find("A"));
            Ended().clear();
            host.Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(),
                      (std::vector<std::string>{"c0", "e0", "e1", "a0", "b0", "e0", "e1", "r0", "r1"}));
        }
        {
            GameObject& host = scene.Instantiate(source);
            GameObject& moved = scene.Instantiate(effect, &host);
            moved.SetParent(nullptr);
            Ended().clear();
            host.Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(), whole);
            EXPECT_TRUE(AllIntact(moved));
            Ended().clear();
            moved.Destroy();
            engine.Tick();
            EXPECT_EQ(Ended(), (std::vector<std::string>{"e0", "e1"}));
        }
    }
    // A copy still alive when the scene goes: its parts end with the scene.
    scene.Instantiate(source);
    Ended().clear();
}

// Freed blocks are kept by the scene and serve later copies of the same room: copies of several sizes, made
// and freed in uneven batches (more than are kept per room), each come out whole and end once.
TEST_F(CopyPartsTest, KeptBlocksServeLaterCopiesOfEverySizeWhole) {
    GameObject& small = scene.Create("Small");
    small.AddComponent<Tracked>("s");
    GameObject& large = MakeSource();
    GameObject& effect = scene.Create("E");
    effect.AddComponent<Tracked>("e");
    std::vector<GameObject*> live;
    std::size_t parts = 0, ended = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int count = 1 + (round * 37) % static_cast<int>(Scene::kKeptBlocksPerRoom + 26);
        for (int i = 0; i < count; ++i) {
            GameObject& copy = scene.Instantiate(i % 3 == 0 ? large : small);
            copy.GetComponent<Tracked>()->payload.fill(0x5a);
            parts += i % 3 == 0 ? 5 : 1;
            if (i % 2 == 0) {
                scene.Instantiate(effect, &copy);
                ++parts;
            }
            live.push_back(&copy);
        }
        for (const GameObject* o : live) {
            ASSERT_TRUE(AllIntact(*o));
            for (const GameObject* child : o->Children())
                ASSERT_TRUE(AllIntact(*child));
        }
        // Every other round frees all but a few, the others about half.
        std::vector<GameObject*> kept;
        for (std::size_t i = 0; i < live.size(); ++i)
            if (round % 2 == 0 ? i % 7 == 0 : i % 2 == 0)
                kept.push_back(live[i]);
            else
                live[i]->Destroy();
        Ended().clear();
        engine.Tick();
        ended += Ended().size();
        live = kept;
    }
    for (GameObject* o : live)
        o->Destroy();
    Ended().clear();
    engine.Tick();
    ended += Ended().size();
    EXPECT_EQ(ended, parts);
}

// A store without an engine (loaded templates) copies the same way; copies still alive end with it.
TEST_F(CopyPartsTest, CopiesLeftAliveEndWithTheirScene) {
    {
        Scene store("Store");
        GameObject& source = store.Create("S");
        source.AddComponent<Tracked>("s0");
        for (int i = 0; i < 2; ++i) {
            GameObject& copy = store.Instantiate(source);
            copy.GetComponent<Tracked>()->label = "copy" + std::to_string(i);
            store.Create("Below", &copy).AddComponent<Tracked>("below" + std::to_string(i));
        }
        Ended().clear();
    }
    std::vector<std::string> ended = Ended();
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<std::string>{"below0", "below1", "copy0", "copy1", "s0"}));
}

// A component needing more than the block's alignment is copied on the heap, aligned, and freed right.
TEST_F(CopyPartsTest, AnOverAlignedComponentIsCopiedAlignedBesideThePlacedOnes) {
    GameObject& source = scene.Create("S");
    source.AddComponent<Tracked>("s0");
    source.AddComponent<Wide>();
    source.AddComponent<Tracked>("s1");
    for (int i = 0; i < 2; ++i) {
        GameObject& copy = scene.Instantiate(source);
        Wide* wide = copy.GetComponent<Wide>();
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
        EXPECT_EQ(wide->values[7], 8);
        EXPECT_TRUE(AllIntact(copy));
        Ended().clear();
        copy.Destroy();
        engine.Tick();
        EXPECT_EQ(Ended(), (std::vector<std::string>{"s0", "wide", "s1"}));
    }
}

// A copy that fails part way throws, runs no hook, and the parts made so far are freed at the next flush.
TEST_F(CopyPartsTest, ACopyFailingPartWayLeavesNothingBehind) {
    struct Case {
        const char* name;
        void (*addFailing)(GameObject&);
        const char* what;
    };
    const Case cases[] = {
        {"a Clone throwing after its copy", [](GameObject& o) { o.AddComponent<FailsAfterCloning>(); },
         "no copy today"},
        {"a component without a copy", [](GameObject& o) { o.AddComponent<Uncopyable>(); },
         "cannot be copied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& source = scene.Create("S");
        source.AddComponent<Tracked>("s0");
        GameObject& child = scene.Create("Child", &source);
        child.AddComponent<Tracked>("c0");
        c.addFailing(child);
        child.AddComponent<Tracked>("c1");
        const int before = scene.ObjectCount();
        for (int i = 0; i < 2; ++i) {
            Ended().clear();
            try {
                scene.Instantiate(source);
                ADD_FAILURE() << "the copy did not fail";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
            }
            EXPECT_EQ(scene.ObjectCount(), before);
            engine.Tick();
            EXPECT_EQ(Ended(), (std::vector<std::string>{"c0", "s0"}));
        }
        EXPECT_TRUE(AllIntact(source));
        source.Destroy();
        engine.Tick();
    }
}

} // namespace
} // namespace engine
