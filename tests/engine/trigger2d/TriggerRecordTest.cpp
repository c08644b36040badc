#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "engine/base/Scene.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include "engine/trigger2d/ContactLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
using test::ContactJournal;
using test::ContactLog;

// Circles in a row, each overlapping its neighbours; every pair reports.
struct Row {
    Engine engine;
    Physics2D& physics = Physics2D::Of(engine);
    Scene& scene = engine.ActiveScene();
    ContactJournal journal = test::NewContactJournal();
    std::vector<Handle<GameObject>> shapes;

    GameObject& Make(const std::string& name, Vec3 at, float radius = 0.5f) {
        GameObject& o = scene.Create(name);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<CircleCollider>(radius);
        o.AddComponent<ContactLog>(journal);
        shapes.emplace_back(&o);
        return o;
    }
    CircleCollider& CircleOf(std::size_t k) { return *shapes[k].Get()->GetComponent<CircleCollider>(); }

    // The pairs read straight from the live colliders now.
    Pairs Truth() {
        std::vector<std::pair<std::uint64_t, Shape>> taking;
        for (Handle<GameObject>& h : shapes)
            if (GameObject* o = h.Get()) {
                const Collider& c = *o->GetComponent<Collider>();
                Shape s;
                if (c.Participates() && c.WorldShape(s))
                    taking.emplace_back(c.CreationNumber(), s);
            }
        std::sort(taking.begin(), taking.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Pairs pairs;
        for (std::size_t i = 0; i < taking.size(); ++i)
            for (std::size_t j = i + 1; j < taking.size(); ++j)
                if (Overlaps(taking[i].second, taking[j].second))
                    pairs.emplace_back(taking[i].first, taking[j].first);
        return pairs;
    }

    // Every receiver hears enter and exit of each partner in turn, enter first: an exit heard twice (in the
    // flush and again at the next pass) or an enter without its exit shows here.
    void ExpectEntersAndExitsAlternate() const {
        std::map<std::pair<std::string, std::string>, bool> inside;
        for (const std::string& line : *journal) {
            std::istringstream words(line);
            std::string me, what, other;
            words >> me >> what >> other;
            bool& in = inside[{me, other}];
            EXPECT_NE(in, what == "enter") << line;
            in = what == "enter";
        }
    }
};

TEST(TriggerRecords, ShapesLeftAfterManyDestroysKeepTheirContactsAndHearTheirChanges) {
    Row row;
    for (int k = 0; k < 24; ++k)
        row.Make("s" + std::to_string(k), {0.8f * static_cast<float>(k), 0, 0});
    row.engine.Tick();
    ASSERT_EQ(row.physics.CurrentPairs().size(), 23u);

    // Half the shapes go in one flush; the pass drops their records at once and moves the rest.
    for (std::size_t k = 0; k < 24; k += 2)
        row.shapes[k].Get()->Destroy();
    row.engine.Tick();
    EXPECT_EQ(row.physics.CurrentPairs(), row.Truth());
    EXPECT_TRUE(row.Truth().empty());
    for (int k = 0; k < 3; ++k) // new shapes after the moved ones
        row.Make("n" + std::to_string(k), {0.8f * static_cast<float>(2 * k + 6), 0.4f, 0});
    row.engine.Tick();
    EXPECT_EQ(row.physics.CurrentPairs(), row.Truth());

    // Changes the shapes tell their records of (the records moved in the compaction).
    row.CircleOf(1).SetRadius(1.2f);
    row.CircleOf(7).SetEnabled(false);
    row.CircleOf(21).SetOffset({-0.8f, 0});
    const Pairs before = row.physics.CurrentPairs();
    row.engine.Tick();
    EXPECT_NE(row.physics.CurrentPairs(), before);
    EXPECT_EQ(row.physics.CurrentPairs(), row.Truth());

    // Destroy again, some with contacts, over two frames: each partner hears one exit.
    row.shapes[1].Get()->Destroy();
    row.shapes[24].Get()->Destroy();
    row.engine.Tick();
    row.shapes[13].Get()->Destroy();
    row.engine.Tick();
    row.engine.Tick();
    EXPECT_EQ(row.physics.CurrentPairs(), row.Truth());
    row.ExpectEntersAndExitsAlternate();
}

// Adds a circle on an object of its own at its object's place when it wakes: its number comes after those
// of the rest of its copy, which wake after it.
class MakesACircleWhenAwake final : public Component {
public:
    explicit MakesACircleWhenAwake(ContactJournal journal) : _journal(std::move(journal)) {}
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    inline static GameObject* made = nullptr;

protected:
    void Awake() override {
        GameObject& o = Owner().GetScene().Create("Extra");
        o.GetTransform().SetLocalPosition(Owner().GetTransform().Position());
        o.AddComponent<CircleCollider>(0.5f);
        o.AddComponent<ContactLog>(_journal);
        made = &o;
    }

private:
    ContactJournal _journal;
};

TEST(TriggerRecords, AShapeThatWakesAfterANewerOneTakesItsPlaceInCreationOrder) {
    Row row;
    GameObject& before = row.Make("Before", {0, 0, 0});
    // A template: its child's circle is numbered at the copy, before the circle the root makes on waking.
    GameObject& source = row.scene.Create("Template");
    source.SetActive(false);
    source.AddComponent<MakesACircleWhenAwake>(row.journal);
    GameObject& part = row.scene.Create("Part", &source);
    part.AddComponent<CircleCollider>(0.5f);
    part.AddComponent<ContactLog>(row.journal);
    MakesACircleWhenAwake::made->SetActive(false); // kept: no record is dropped before the copy
    row.engine.Tick();
    row.journal->clear();

    GameObject& copy = row.scene.Instantiate(source, nullptr, {0.4f, 0, 0});
    copy.SetActive(true);
    GameObject& copiedPart = *copy.Children().front();
    copiedPart.SetName("CopiedPart");
    GameObject& extra = *MakesACircleWhenAwake::made;
    ASSERT_LT(copiedPart.GetComponent<Collider>()->CreationNumber(),
              extra.GetComponent<Collider>()->CreationNumber());
    row.shapes.emplace_back(&copiedPart);
    row.shapes.emplace_back(&extra);
    GameObject& after = row.Make("After", {1.2f, 0, 0});
    row.engine.Tick();
    EXPECT_EQ(row.physics.CurrentPairs(), row.Truth());
    // The lower creation number's receivers first, pairs in creation order.
    EXPECT_EQ(*row.journal,
              (std::vector<std::string>{"Before enter CopiedPart", "CopiedPart enter Before",
                                        "Before enter Extra", "Extra enter Before", "CopiedPart enter Extra",
                                        "Extra enter CopiedPart", "CopiedPart enter After",
                                        "After enter CopiedPart", "Extra enter After", "After enter Extra"}));

    // The records after the one put in the middle moved: each still hears its collider's changes.
    row.journal->clear();
    extra.GetComponent<CircleCollider>()->SetEnabled(false);
    after.GetComponent<CircleCollider>()->SetRadius(0.1f);
    before.GetComponent<CircleCollider>()->SetEnabled(false);
    row.engine.Tick();
    EXPECT_EQ(row.physics.CurrentPairs(), row.Truth());
    EXPECT_EQ(*row.journal, (std::vector<std::string>{"CopiedPart exit Before", "CopiedPart exit Extra",
                                                      "CopiedPart exit After", "After exit CopiedPart",
                                                      "After exit Extra"}));
}

} // namespace
} // namespace engine
