/*
 * Exercises trigger contacts from the outside: shapes are placed or changed, the engine ticks, and
 * a shared journal of enter and exit lines is compared with the expected text. Because the journal
 * keeps the order of the calls, most expectations check who hears first as well as who hears at
 * all. A tick finds the contacts and calls the receivers, and contacts of destroyed shapes end in
 * the flush of the same tick. Tests therefore often tick once to settle, clear the journal, act,
 * and tick again. Point queries are the exception, as they are checked without any tick.
 */
#include "battle/layers/GameLayers.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/pool/GameObjectPool.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include "engine/trigger2d/ContactLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::ContactJournal;
using test::ContactLog;
using test::NewContactJournal;
using Lines = std::vector<std::string>;

// Lets a test act from inside a frame's update instead of between two ticks; an empty function is
// skipped.
class UpdateHook : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
};

// The position is local to the parent, if one is given. All logs write to the journal passed in,
// so lines from different objects keep their common order.
GameObject& MakeCircle(Scene& scene, const ContactJournal& journal, std::string name, Vec3 position,
                       float radius, GameObject* parent = nullptr, int layer = Layers::Default) {
    GameObject& o = scene.Create(std::move(name), parent);
    o.SetLayer(layer);
    o.GetTransform().SetLocalPosition(position);
    o.AddComponent<CircleCollider>(radius);
    o.AddComponent<ContactLog>(journal);
    return o;
}

// A at the origin; B under BParent (at the origin), both of radius 1.
struct TwoShapes {
    Engine& engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    // Members are initialised in the order they are declared, so this needs the journal and scene
    // above it, and B needs its parent. A's circle is made before B's, which is why A's lines come
    // first in the expectations.
    GameObject* a = &MakeCircle(scene, journal, "A", {0, 0, 0}, 1);
    GameObject* bParent = &scene.Create("BParent");
    GameObject* b = &MakeCircle(scene, journal, "B", {5, 0, 0}, 1, bParent);
    CircleCollider* ca = a->GetComponent<CircleCollider>();
    CircleCollider* cb = b->GetComponent<CircleCollider>();

    // Sets the world position, so x is the distance from A along the axis as long as A stays at
    // the origin.
    void MoveB(float x, float y = 0) { b->GetTransform().SetPosition({x, y, 0}); }
};

struct EnterExitCase {
    const char* name;
    float startX; // B's x when the case begins (1.5: overlapping, 3 or 5: apart)
    // Runs after the starting contact has been reported and cleared. It may tick the engine
    // itself, and whatever is heard during those ticks counts towards the expected lines too.
    std::function<void(TwoShapes&)> act;
    Lines expected; // over the next two frames
};

const Lines kEnters = {"A enter B", "B enter A"};
const Lines kExits = {"A exit B", "B exit A"};

TEST(Triggers, EnterAndExitTable) {
    const std::vector<EnterExitCase> cases = {
        {"approach over frames", 5,
         [](TwoShapes& w) {
             // The radii add up to 2, so B is still apart at 3 and at 2.1 and overlaps only at
             // 1.99.
             w.MoveB(3);
             w.engine.Tick();
             w.MoveB(2.1f);
             w.engine.Tick();
             w.MoveB(1.99f);
         },
         kEnters},
        {"touching edges do not overlap", 5, [](TwoShapes& w) { w.MoveB(2); }, {}},
        {"leave", 1.5f, [](TwoShapes& w) { w.MoveB(5); }, kExits},
        {"stay gives nothing more", 1.5f, [](TwoShapes& w) { w.MoveB(1.2f); }, {}},
        {"z is ignored", 5,
         [](TwoShapes& w) {
             // A distance that counted z would be over 100; in the plane it is 1.5, under the
             // radii's sum of 2.
             w.b->GetTransform().SetPosition({1.5f, 0, 100});
         },
         kEnters},
        {"disable the shape", 1.5f, [](TwoShapes& w) { w.cb->SetEnabled(false); }, {"A exit B"}},
        {"disable and enable again before the pass",
         1.5f,
         [](TwoShapes& w) {
             // Switching off ends the contact even though the shape is on again when the pass
             // runs. A hears the exit, B, whose own shape went off, does not, and then both hear a
             // new enter.
             w.cb->SetEnabled(false);
             w.cb->SetEnabled(true);
         },
         {"A exit B", "A enter B", "B enter A"}},
        {"deactivate its parent", 1.5f, [](TwoShapes& w) { w.bParent->SetActive(false); }, {"A exit B"}},
        {"destroy", 1.5f, [](TwoShapes& w) { w.b->Destroy(); }, {"A exit B"}},
        {"destroy its parent", 1.5f, [](TwoShapes& w) { w.bParent->Destroy(); }, {"A exit B"}},
        {"pool release and reuse at the same spot",
         1.5f,
         [](TwoShapes& w) {
             // The object is active again at the same spot before any pass runs, so position and
             // state alone would look unchanged; the old contact must still end and a new one
             // begin.
             w.b->SetActive(false);
             w.b->BumpPoolGeneration();
             w.b->BumpPoolGeneration();
             w.b->SetActive(true);
         },
         {"A exit B", "A enter B", "B enter A"}},
        {"a new pool life alone ends the contact",
         1.5f,
         [](TwoShapes& w) { w.b->BumpPoolGeneration(); },
         {"A exit B", "A enter B", "B enter A"}},
        {"radius grows into overlap", 3, [](TwoShapes& w) { w.ca->SetRadius(2.5f); }, kEnters},
        {"radius shrinks out of overlap", 1.5f, [](TwoShapes& w) { w.ca->SetRadius(0.4f); }, kExits},
        {"radius set to 0 ends the contact for both", 1.5f, [](TwoShapes& w) { w.cb->SetRadius(0); }, kExits},
        {"radius 0 overlaps nothing",
         5,
         [](TwoShapes& w) {
             // B then moves onto A's very centre, so a zero radius is shown to overlap nothing
             // even at distance 0.
             w.ca->SetRadius(0);
             w.MoveB(0);
         },
         {}},
        {"scale grows into overlap (larger of x and y)", 3,
         [](TwoShapes& w) {
             // The radius becomes 2.5 from the y scale, and 2.5 + 1 reaches past the distance of
             // 3. Using the x scale would give 1 + 1 and no contact.
             w.a->GetTransform().SetLocalScale({1, 2.5f, 1});
         },
         kEnters},
        {"a negative scale counts by its size", 3,
         [](TwoShapes& w) {
             // The scale of -2.5 counts as 2.5, so the reach is again 3.5 against a distance of 3.
             w.a->GetTransform().SetLocalScale({-2.5f, 1, 1});
         },
         kEnters},
        {"scale shrinks out of overlap", 1.5f,
         [](TwoShapes& w) {
             // The radius drops to 0.2, and 0.2 + 1 falls short of the distance of 1.5.
             w.a->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
         },
         kExits},
        {"the offset is scaled with the object", 5,
         [](TwoShapes& w) {
             // The centres end up 2.6 apart with a reach of 3. An unscaled offset would leave them
             // 3.8 apart and give no contact.
             w.a->GetTransform().SetLocalScale({2, 2, 1});
             w.ca->SetOffset({1.2f, 0}); // centre at 2.4, radius 2: reaches B at 5 (radius 1)
         },
         kEnters},
        {"created overlapping",
         5,
         [](TwoShapes& w) {
             // C overlaps only A: it is 0.5 from A, but 4.5 from B, which still stands at 5.
             MakeCircle(w.scene, w.journal, "C", {0.5f, 0, 0}, 1);
         },
         {"A enter C", "C enter A"}},
        {"teleported in", 5, [](TwoShapes& w) { w.MoveB(0.3f, -0.4f); }, kEnters},
        {"teleported out", 1.5f, [](TwoShapes& w) { w.MoveB(-40, 12); }, kExits},
        {"teleported out and back before the pass",
         1.5f,
         [](TwoShapes& w) {
             // Unlike a disable, a move leaves no trace of its own: only the place at the time of
             // the pass counts, so the contact simply goes on.
             w.MoveB(50);
             w.MoveB(1.5f);
         },
         {}},
        {"at time scale 0", 5,
         [](TwoShapes& w) {
             // Contacts are still found while game time stands still.
             w.engine.GetTime().SetScale(0);
             w.MoveB(1.5f);
         },
         kEnters},
    };
    for (const EnterExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        // Each case gets a new engine and new shapes, so no case can leave contacts or settings to
        // the next.
        TwoShapes w{engine};
        w.MoveB(c.startX);
        // Reports the enters of cases that start overlapping; they are cleared next so that only
        // the effect of the action is compared.
        engine.Tick();
        w.journal->clear();
        c.act(w);
        engine.Tick();
        // The second frame would show a line that is repeated or comes late.
        engine.Tick();
        EXPECT_EQ(*w.journal, c.expected);
    }
}

TEST(Triggers, ADestroyedShapeEndsItsContactsInTheFlushWhileStillReadable) {
    Engine engine;
    TwoShapes w{engine};
    w.MoveB(1.5f);
    engine.Tick();
    w.journal->clear();
    float readX = 0;
    bool otherDestroyed = false;
    // Runs during the exit and uses B through the collider it is given: the position must still
    // read 1.5, not the initial 0, while B already counts as destroyed.
    w.a->GetComponent<ContactLog>()->onExit = [&](ContactLog&, Collider& other) {
        readX = other.Owner().GetTransform().Position().x;
        otherDestroyed = other.IsDestroyed();
    };
    w.a->AddComponent<UpdateHook>().onUpdate = [&] { w.b->Destroy(); };
    engine.Tick(); // destroyed in the update: the exit comes in this frame's flush, not a frame later
    EXPECT_EQ(*w.journal, (Lines{"A exit B"}));
    EXPECT_FLOAT_EQ(readX, 1.5f);
    EXPECT_TRUE(otherDestroyed);
    EXPECT_TRUE(Physics2D::Of(engine).CurrentPairs().empty());
}

TEST(Triggers, LayerTableOfTheGame) {
    using namespace GameLayers;
    const std::vector<int> layers = {HeroBody,     MachineBody,  MonsterBody, HeroRadar,
                                     MachineRadar, MonsterRadar, HeroBullet,  MonsterBullet,
                                     Wall,         MapArea,      Pickup};
    const std::vector<std::pair<int, int>> reported = {
        {HeroRadar, MonsterBody},    {MachineRadar, MonsterBody},  {MonsterRadar, HeroBody},
        {MonsterRadar, MachineBody}, {MonsterRadar, Wall},         {HeroBullet, MonsterBody},
        {MonsterBullet, HeroBody},   {MonsterBullet, MachineBody}, {MonsterBullet, Wall},
        {MonsterBody, MapArea},
    };
    // The table lists each pair once, so both orders are tried.
    auto expectReport = [&](int a, int b) {
        for (auto [x, y] : reported)
            if ((x == a && y == b) || (x == b && y == a))
                return true;
        return false;
    };
    Engine engine;
    Physics2D::Of(engine).SetLayerMatrix(GameLayers::Matrix());
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    struct Probe {
        int a, b;
        std::string first;
    };
    std::vector<Probe> probes;
    // Starting j at i covers each unordered pair once, a layer with itself included: 11 layers
    // give 66 probes.
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (std::size_t j = i; j < layers.size(); ++j) {
            // Probes stand 10 apart with circles of radius 1, so a circle can only meet its own
            // partner: probe 3 has its two at 30 and 30.5.
            float x = static_cast<float>(probes.size()) * 10;
            std::string tag = std::to_string(probes.size());
            MakeCircle(scene, journal, "p" + tag, {x, 0, 0}, 1, nullptr, layers[i]);
            MakeCircle(scene, journal, "q" + tag, {x + 0.5f, 0, 0}, 1, nullptr, layers[j]);
            probes.push_back({layers[i], layers[j], "p" + tag + " enter q" + tag});
        }
    engine.Tick();
    for (const Probe& p : probes) {
        SCOPED_TRACE("layers " + std::to_string(p.a) + " and " + std::to_string(p.b));
        bool seen = std::find(journal->begin(), journal->end(), p.first) != journal->end();
        EXPECT_EQ(seen, expectReport(p.a, p.b));
    }
    // Each of the 10 reported pairs gives one line per side, 20 in all. The loop above looks only
    // for the first side's line, so this catches a missing second side, a repeat or a stray
    // contact.
    EXPECT_EQ(journal->size(), 2 * reported.size());
}

TEST(Triggers, AMonsterWithBodyAndRadarInsideAHeroRadarIsSeenOnce) {
    Engine engine;
    Physics2D::Of(engine).SetLayerMatrix(GameLayers::Matrix());
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& hero = scene.Create("Hero");
    hero.SetTag("Hero");
    hero.SetLayer(GameLayers::HeroBody);
    hero.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    // Only the two radars carry a log, so contacts show in the journal from the radars' side
    // alone.
    GameObject& heroRadar = MakeCircle(scene, journal, "HeroRadar", {}, 3, &hero, GameLayers::HeroRadar);
    GameObject& monster = scene.Create("Monster");
    monster.SetTag("Monster");
    monster.SetLayer(GameLayers::MonsterBody);
    monster.GetTransform().SetLocalPosition({1, 1, 0});
    monster.AddComponent<BoxCollider>(Vec2{0.6f, 0.6f});
    MakeCircle(scene, journal, "MonsterRadar", {}, 1.5f, &monster, GameLayers::MonsterRadar);
    std::vector<std::string> tags;
    heroRadar.GetComponent<ContactLog>()->onEnter = [&](ContactLog&, Collider& other) {
        tags.push_back(other.Tag());
    };
    // The hero's box is the oldest shape, so its pair with the monster's radar is reported before
    // the pair of the hero's radar and the monster's box.
    engine.Tick();
    EXPECT_EQ(tags, (std::vector<std::string>{"Monster"}));
    // The monster's radar sees the hero's body; the hero's radar sees the monster's body only.
    EXPECT_EQ(*journal, (Lines{"MonsterRadar enter Hero", "HeroRadar enter Monster"}));
}

// Counts hits on a bullet; a first-hit bullet destroys itself at its first enter.
class Bullet : public Component {
public:
    Bullet(bool firstHit, int& hits) : _firstHit(firstHit), _hits(hits) {}

protected:
    void OnTriggerEnter(Collider&) override {
        // Counted before the destroy and kept outside the bullet, so the test can read the number
        // after the bullet is gone.
        ++_hits;
        if (_firstHit)
            Owner().Destroy();
    }

private:
    bool _firstHit;
    int& _hits;
};

TEST(Triggers, BulletsOverlappingTwoMonstersInOnePass) {
    struct Case {
        const char* name;
        bool firstHit;
        bool bulletMadeFirst;
        int hits;
        Lines journal; // the monsters' side, over the frame and the next
    };
    // A pair's older shape hears first. When M1 is older, it hears its enter before the bullet
    // destroys itself, so it is owed an exit, and M2's pair is dropped. When the bullet is older,
    // it is gone before M1's turn, and M1, having heard no enter, hears no exit.
    const std::vector<Case> cases = {
        {"first-hit bullet made after the monsters", true, false, 1, {"M1 enter Bullet", "M1 exit Bullet"}},
        {"first-hit bullet made before the monsters", true, true, 1, {}},
        {"end-of-life bullet", false, false, 2, {"M1 enter Bullet", "M2 enter Bullet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Physics2D::Of(engine).SetLayerMatrix(GameLayers::Matrix());
        ContactJournal journal = NewContactJournal();
        Scene& scene = engine.ActiveScene();
        int hits = 0;
        auto makeBullet = [&] {
            GameObject& o = scene.Create("Bullet");
            o.SetLayer(GameLayers::HeroBullet);
            o.AddComponent<CircleCollider>(0.5f);
            o.AddComponent<Bullet>(c.firstHit, hits);
        };
        if (c.bulletMadeFirst)
            makeBullet();
        // The bullet at 0 is 0.4 from each monster, within the reach of 1. The monsters overlap
        // each other as well, but their layer does not report with itself.
        MakeCircle(scene, journal, "M1", {-0.4f, 0, 0}, 0.5f, nullptr, GameLayers::MonsterBody);
        MakeCircle(scene, journal, "M2", {0.4f, 0, 0}, 0.5f, nullptr, GameLayers::MonsterBody);
        if (!c.bulletMadeFirst)
            makeBullet();
        engine.Tick();
        engine.Tick();
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(*journal, c.journal);
    }
}

TEST(Triggers, CallbackOrderFollowsShapeCreationAndReachesParents) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& a = scene.Create("A");
    GameObject& parent = scene.Create("P");
    parent.AddComponent<ContactLog>(journal);
    GameObject& c = scene.Create("C", &parent);
    GameObject& b = scene.Create("B");
    for (GameObject* o : {&a, &b, &c})
        o->AddComponent<ContactLog>(journal);
    // Shapes made in the order B, C, A: that order, not the objects', decides.
    b.AddComponent<CircleCollider>(1.0f);
    c.AddComponent<CircleCollider>(1.0f);
    a.AddComponent<CircleCollider>(1.0f);
    engine.Tick();
    // The pairs come as B-C, B-A, C-A by the age of their shapes. Within a pair the older shape's
    // side goes first, and P hears right after its child C each time.
    EXPECT_EQ(*journal, (Lines{"B enter C", "C enter B", "P enter B", "B enter A", "A enter B", "C enter A",
                               "P enter A", "A enter C"}));
    journal->clear();
    // World positions 10, -10 and 0 part all three pairs at once, and the exits must follow the
    // same order as the enters did.
    b.GetTransform().SetPosition({10, 0, 0});
    c.GetTransform().SetPosition({-10, 0, 0});
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"B exit C", "C exit B", "P exit B", "B exit A", "A exit B", "C exit A",
                               "P exit A", "A exit C"}));
}

TEST(Triggers, ReceiversThatAreDisabledInactiveOrFailingAreHandledOneByOne) {
    Engine engine;
    // Capturing starts before the tick so that the error logged for the throwing receiver can be
    // counted.
    auto logs = LogCapture::Start();
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& a = MakeCircle(scene, journal, "A", {}, 1);
    GameObject& b = MakeCircle(scene, journal, "B", {0.5f, 0, 0}, 1);
    // A's first receiver fails, its second is disabled, its third hears; B's receiver is switched off by A.
    struct Failing : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    // A's receivers run in the order they were added: the log from MakeCircle, this one, the
    // disabled log and the last log. The exception must not stop those after it.
    a.AddComponent<Failing>();
    a.AddComponent<ContactLog>(journal).SetEnabled(false);
    // B's receiver is switched off during A's turn, before its own. Whether a receiver is enabled
    // is thus decided when its turn comes, and B writes nothing.
    a.AddComponent<ContactLog>(journal).onEnter = [&](ContactLog&, Collider&) {
        b.GetComponent<ContactLog>()->SetEnabled(false);
    };
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"A enter B", "A enter B"})); // the first ContactLog on A, then the third
    EXPECT_EQ(logs->Count(LogLevel::Error, "OnTriggerEnter"), 1);
}

TEST(Triggers, CreationAndDestructionInsideACallbackCountFromTheNextPass) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& a = MakeCircle(scene, journal, "A", {}, 1);
    GameObject& b = MakeCircle(scene, journal, "B", {0.5f, 0, 0}, 1);
    a.GetComponent<ContactLog>()->onEnter = [&](ContactLog&, Collider& other) {
        // A hears D's enter in the next frame through this same hook. Without the return it would
        // make another D and use B after its destruction.
        if (other.Owner().Name() != "B")
            return;
        MakeCircle(scene, journal, "D", {-0.5f, 0, 0}, 1); // overlaps A (and B, which is gone by then)
        b.Destroy();
    };
    engine.Tick();
    // B's own enter is skipped: it was destroyed earlier in the dispatch; A hears the exit in the flush.
    EXPECT_EQ(*journal, (Lines{"A enter B", "A exit B"}));
    journal->clear();
    // D was made during the dispatch, so this is the first pass that sees it.
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"A enter D", "D enter A"}));
}

TEST(Triggers, AnEnterIsSkippedOnceItsOtherSideWasDeactivatedEarlierInTheDispatch) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& a = MakeCircle(scene, journal, "A", {}, 1);
    MakeCircle(scene, journal, "B", {0.5f, 0, 0}, 1);
    GameObject& c = MakeCircle(scene, journal, "C", {-0.5f, 0, 0}, 1);
    // All three circles overlap one another, and A-B is the first pair. Switching C off there
    // leaves A-C and B-C still to be reported, and both must be dropped for both sides.
    a.GetComponent<ContactLog>()->onEnter = [&](ContactLog&, Collider& other) {
        if (other.Owner().Name() == "B")
            c.SetActive(false);
    };
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"A enter B", "B enter A"}));
    journal->clear();
    engine.Tick(); // C never entered, so it has nothing to leave
    EXPECT_TRUE(journal->empty());
    a.GetComponent<ContactLog>()->onEnter = nullptr;
    // Since the skipped enters were never heard, C's return counts as a first contact with A and
    // with B.
    c.SetActive(true);
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"A enter C", "C enter A", "B enter C", "C enter B"}));
}

TEST(Triggers, AShapeReleasedToAPoolAndTakenBackAtOnceGivesExitThenEnter) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& store = scene.Create("Pool");
    GameObjectPool pool(
        {.create = [&]() -> GameObject& { return MakeCircle(scene, journal, "Monster", {}, 0.5f); },
         .onGet = [](GameObject& o) { o.SetActive(true); },
         .onRelease =
             [&](GameObject& o) {
                 // Taking the object back does not undo the parent, so it stays under the store;
                 // the test therefore places it by world position.
                 o.SetParent(&store);
                 o.SetActive(false);
             }});
    MakeCircle(scene, journal, "Radar", {}, 2);
    GameObject& monster = pool.Get();
    monster.GetTransform().SetPosition({1, 0, 0});
    engine.Tick();
    journal->clear();
    pool.Release(monster);
    // Getting the very same object back is what makes the case: the pass meets a known shape,
    // active and in its old place, yet in a new life.
    EXPECT_EQ(&pool.Get(), &monster); // at the same spot, before the next pass
    monster.GetTransform().SetPosition({1, 0, 0});
    engine.Tick();
    // The radar hears the old life end before the new one begins. The monster was the side
    // switched off, so it hears only the new enter.
    EXPECT_EQ(*journal, (Lines{"Radar exit Monster", "Radar enter Monster", "Monster enter Radar"}));
}

TEST(Triggers, OverlapPointAllOrdersByZThenCreationAndHonoursTheMask) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    auto body = [&](const char* name, Vec3 at, int layer) -> GameObject& {
        GameObject& o = scene.Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetLocalPosition(at);
        return o;
    };
    body("Machine", {0, 0, 0}, GameLayers::MachineBody).AddComponent<BoxCollider>(Vec2{2, 2});
    body("Hero", {0.5f, 0, -3}, GameLayers::HeroBody).AddComponent<CircleCollider>(0.5f); // point on its edge
    body("Coin", {0, 0.2f, 0}, GameLayers::Pickup).AddComponent<CircleCollider>(0.3f);
    body("Coin2", {0, 0, -0.01f}, GameLayers::Pickup).AddComponent<CircleCollider>(0.3f);
    body("Radar", {0, 0, -5}, GameLayers::HeroRadar).AddComponent<CircleCollider>(3.0f);
    body("Hidden", {0, 0, -9}, GameLayers::Pickup).AddComponent<CircleCollider>(1.0f);
    // Hidden, Gone and Off would each cover the point and, at z -9, come first. Being inactive,
    // destroyed but not yet flushed, or disabled must keep each of them out.
    scene.Find("Hidden")->SetActive(false);
    body("Gone", {0, 0, -9}, GameLayers::Pickup).AddComponent<CircleCollider>(1.0f);
    scene.Find("Gone")->Destroy();
    body("Off", {0, 0, -9}, GameLayers::Pickup).AddComponent<CircleCollider>(1.0f).SetEnabled(false);
    body("Far", {5, 5, -9}, GameLayers::Pickup).AddComponent<CircleCollider>(1.0f);

    auto names = [](const std::vector<Collider*>& hits) {
        std::vector<std::string> out;
        for (Collider* c : hits)
            out.push_back(c->Owner().Name());
        return out;
    };
    Physics2D& physics = Physics2D::Of(engine);
    const auto tapMask = Layers::Mask({GameLayers::HeroBody, GameLayers::MachineBody, GameLayers::Pickup});
    // Lower z comes first: Hero at -3, then Coin2 at -0.01. Machine and Coin share z 0, so the one
    // made earlier leads. No tick has run, so the query does not wait for a pass.
    EXPECT_EQ(names(physics.OverlapPointAll({0, 0}, tapMask)),
              (std::vector<std::string>{"Hero", "Coin2", "Machine", "Coin"}));
    // Without a mask every layer counts, which adds the radar at z -5 in front.
    EXPECT_EQ(names(physics.OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Radar", "Hero", "Coin2", "Machine", "Coin"}));
    // A point on the border counts as inside, unlike two shapes that merely touch.
    EXPECT_EQ(names(physics.OverlapPointAll({1, 1}, tapMask)),
              (std::vector<std::string>{"Machine"})); // corner
    EXPECT_TRUE(physics.OverlapPointAll({1.01f, 0}, Layers::Mask({GameLayers::MachineBody})).empty());
}

TEST(Triggers, MonsterRadarOnABossReachesThreeUnits) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& boss = scene.Create("Boss");
    boss.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& radar = MakeCircle(scene, journal, "Radar", {}, 1, &boss);
    auto& circle = *radar.GetComponent<CircleCollider>();
    // The radar's own scale is 1, so the radius is set to 1.5, and the boss's scale of 2 doubles
    // it to 3 in the world.
    circle.SetRadius(1.5f * radar.GetTransform().LocalScale().x);
    EXPECT_FLOAT_EQ(circle.WorldRadius(), 3.0f);
    // With the small circle's 0.01 the reach is 3.01, so 2.98 is in and 3.02 below is out.
    MakeCircle(scene, journal, "Near", {2.98f, 0, 0}, 0.01f);
    MakeCircle(scene, journal, "Far", {0, 3.02f, 0}, 0.01f);
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"Radar enter Near", "Near enter Radar"}));
}

TEST(Triggers, BoxSizeAndOffsetFollowTheWorldScale) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& wall = scene.Create("Wall");
    wall.GetTransform().SetLocalScale({-3, 0.5f, 1});
    auto& box = wall.AddComponent<BoxCollider>(Vec2{2, 2});
    box.SetOffset({0, 2}); // world centre (0, 1), world size 6 x 1: spans x -3..3, y 0.5..1.5
    wall.AddComponent<ContactLog>(journal);
    EXPECT_EQ(box.WorldSize(), (Vec2{6, 1}));
    MakeCircle(scene, journal, "Inside", {2.9f, 1.4f, 0}, 0.05f);
    // The circle's top is at 0.2 + 0.29 = 0.49, just under the wall's lower edge at 0.5.
    MakeCircle(scene, journal, "Below", {0, 0.2f, 0}, 0.29f);
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"Wall enter Inside", "Inside enter Wall"}));
}

TEST(Triggers, ACopiedShapeJoinsThePassOnItsOwn) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& a = MakeCircle(scene, journal, "A", {}, 1);
    // The copy brings its own circle and a log that writes to the same journal. Its circle is
    // newer than A's, so A hears first.
    GameObject& copy = scene.Instantiate(a, nullptr, {0.5f, 0, 0});
    // Journal lines identify objects by name, so the copy needs one that differs from A's.
    copy.SetName("Copy");
    EXPECT_FLOAT_EQ(copy.GetComponent<CircleCollider>()->Radius(), 1.0f);
    engine.Tick();
    EXPECT_EQ(*journal, (Lines{"A enter Copy", "Copy enter A"}));
}

TEST(Triggers, ASceneLoadEndsEveryContactWithoutCallbacks) {
    Engine engine;
    ContactJournal journal = NewContactJournal();
    engine.GetScenes().Register("Next", [](Scene&) {});
    MakeCircle(engine.ActiveScene(), journal, "A", {}, 1);
    MakeCircle(engine.ActiveScene(), journal, "B", {0.5f, 0, 0}, 1);
    engine.Tick();
    journal->clear();
    // The journal was cleared just before, so any line found later would be a callback caused by
    // the load.
    engine.GetScenes().LoadScene("Next");
    engine.Tick();
    engine.Tick();
    EXPECT_TRUE(journal->empty());
    // A silent end must still drop the pairs themselves, not just leave out the calls.
    EXPECT_TRUE(Physics2D::Of(engine).CurrentPairs().empty());
}

} // namespace
} // namespace engine
