#include "run/registries/RegistryList.h"

#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

class Probe final : public engine::Component {
public:
    engine::Event<Probe&> OnEnd;
    std::string TypeName() const override { return "Probe"; }
};

class RegistryListTest : public ::testing::Test {
protected:
    engine::Engine engine;
    RegistryList<Probe> list;
    std::vector<Probe*> ended;

    Probe& Make() { return engine.ActiveScene().Create("probe").AddComponent<Probe>(); }
    void Add(Probe& probe) {
        list.Add(probe, probe.OnEnd.Subscribe([this](Probe& p) {
            ended.push_back(&p);
            list.Remove(p);
        }));
    }
};

TEST_F(RegistryListTest, AnEndIsActedOnOnceAndAnEntryListedOnce) {
    Probe& a = Make();
    Probe& b = Make();
    Add(a);
    Add(b);
    Add(a); // already listed: nothing changes
    EXPECT_EQ(list.Count(), 2);
    a.OnEnd.Raise(a);
    a.OnEnd.Raise(a); // its subscription went with the removal
    EXPECT_EQ(ended, (std::vector<Probe*>{&a}));
    EXPECT_EQ(list.Live(), (std::vector<Probe*>{&b}));
    EXPECT_FALSE(list.Remove(a));
}

TEST_F(RegistryListTest, DestroyedObjectsLeaveLiveButCanStillBeRemovedById) {
    Probe& a = Make();
    Probe& b = Make();
    Add(a);
    Add(b);
    a.Owner().Destroy();
    EXPECT_EQ(list.Live(), (std::vector<Probe*>{&b}));
    EXPECT_EQ(list.Count(), 2);  // still listed until removed
    EXPECT_TRUE(list.Remove(a)); // the object's memory stays until the end of the frame
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(RegistryListTest, KeepsRegistrationOrderThroughRemovalsAndCompaction) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 100; ++i) {
        probes.push_back(&Make());
        Add(*probes.back());
    }
    for (int i = 0; i < 100; i += 3)
        probes[static_cast<std::size_t>(i)]->OnEnd.Raise(*probes[static_cast<std::size_t>(i)]);
    std::vector<Probe*> expected;
    for (int i = 0; i < 100; ++i)
        if (i % 3 != 0)
            expected.push_back(probes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list.Live(), expected);
    // After the compaction every remaining entry still answers its own end.
    expected.back()->OnEnd.Raise(*expected.back());
    EXPECT_EQ(list.Count(), static_cast<int>(expected.size()) - 1);
    const auto taken = list.TakeAll();
    EXPECT_EQ(taken.size(), expected.size() - 1);
    EXPECT_TRUE(list.Empty());
    const std::size_t before = ended.size();
    expected.front()->OnEnd.Raise(*expected.front()); // no subscription left
    EXPECT_EQ(ended.size(), before);
}

// Long runs of adds and ends in the orders a field sees (oldest first, newest first, every other one, a
// long-lived first entry with shots churning behind it, oldest first while the field fills up so the list
// grows with its front wrapped around), checked against a plain list after every step: the front trimming,
// the growth and the compaction keep the order and each entry still answers its own end.
TEST_F(RegistryListTest, ChurnInEveryOrderKeepsOrderAndEveryEntryAnswersItsEnd) {
    enum class Pick { Oldest, Newest, EveryOther, BehindAKeeper };
    struct Case {
        const char* name;
        Pick pick;
        int addsPerFrame;
    };
    const Case cases[] = {{"oldest first", Pick::Oldest, 20},
                          {"newest first", Pick::Newest, 20},
                          {"every other one", Pick::EveryOther, 20},
                          {"behind a long-lived first entry", Pick::BehindAKeeper, 20},
                          {"oldest first while the field fills", Pick::Oldest, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryList<Probe> churned;
        std::vector<Probe*> model;
        auto add = [&](Probe& probe) {
            churned.Add(probe, probe.OnEnd.Subscribe([&churned](Probe& p) { churned.Remove(p); }));
            model.push_back(&probe);
        };
        auto end = [&](std::size_t at) {
            Probe* probe = model[at];
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            probe->OnEnd.Raise(*probe);
        };
        for (int i = 0; i < 60; ++i)
            add(Make());
        for (int frame = 0; frame < 30; ++frame) {
            for (int k = 0; k < 20; ++k) {
                switch (c.pick) {
                case Pick::Oldest:
                    end(0);
                    break;
                case Pick::Newest:
                    end(model.size() - 1);
                    break;
                case Pick::EveryOther:
                    end(std::min<std::size_t>(2 * static_cast<std::size_t>(k), model.size() - 1));
                    break;
                case Pick::BehindAKeeper:
                    end(1);
                    break;
                }
            }
            for (int k = 0; k < c.addsPerFrame; ++k)
                add(Make());
            ASSERT_EQ(churned.Live(), model) << "frame " << frame;
            ASSERT_EQ(churned.Count(), static_cast<int>(model.size()));
        }
        for (Probe* probe : model)
            EXPECT_TRUE(churned.Contains(*probe));
        while (!model.empty())
            end(model.size() / 2);
        EXPECT_TRUE(churned.Empty());
        EXPECT_TRUE(churned.Live().empty());
    }
}

} // namespace
