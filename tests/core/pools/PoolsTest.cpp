/*
 * Runs the monster pool and the death-text pool in a small scene built for each test. SetUp makes
 * the scene parents, one inactive template per pool with a fake component on it, and the pools
 * that copy those templates. Get hands out a copy placed under its scene parent and initialised,
 * and Release resets it and parks it, inactive, under the pool's own object. The fakes write their
 * pool calls into the fixture's shared journal, so the tests can check the order of calls as well
 * as the end state.
 */
#include "core/game/GameRootFixture.h"

#include "core/pools/DeathWordsPool.h"
#include "core/pools/MonsterPool.h"
#include "core/pools/PooledUnits.h"
#include "core/pools/TransParManager.h"
#include "engine/pool/GameObjectPool.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace gamecore_test {
namespace {

// Stands for the battle's monster: journals its pool calls.
class FakeMonster final : public IPooledMonster {
public:
    explicit FakeMonster(Journal journal) : journal(std::move(journal)) {}
    Journal journal;
    // -1 means not initialised or reset since the last Init; the tests read it to see which copy a
    // reset reached.
    int monsterId = -1;
    // Counts loop calls over the whole life of the copy; ResetMonster leaves it alone.
    int playing = 0;
    void Init(int id) override {
        monsterId = id;
        // The height is read inside Init, so the journal shows whether the spawn position was
        // already set when Init ran.
        journal->push_back("Init " + std::to_string(id) + " at y " +
                           std::to_string(int(Owner().GetTransform().Position().y)));
    }
    void ResetMonster() override {
        monsterId = -1;
        journal->push_back("Reset");
    }
    void PlayingUpdate() override { ++playing; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
};

class FakeDeathWords final : public IPooledDeathWords {
public:
    explicit FakeDeathWords(Journal journal) : journal(std::move(journal)) {}
    Journal journal;
    void Init() override { journal->push_back("Words.Init"); }
    void ResetDeathWords() override { journal->push_back("Words.Reset"); }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
};

class PoolsTest : public GameRootFixture {
protected:
    TransParManager* parents = nullptr;
    MonsterPool* monsters = nullptr;
    DeathWordsPool* words = nullptr;

    void SetUp() override {
        GameRootFixture::SetUp();
        engine::Scene& scene = engine.ActiveScene();
        game->RecordInstance();
        parents = &scene.Create("TransParManager").AddComponent<TransParManager>();
        // Fills the handles by name, each with a child object of that same name, so a parent added
        // to ParentNames is set up here without further code.
        for (std::string_view name : TransParManager::ParentNames)
            *parents->Field(name) = &scene.Create(std::string(name), &parents->Owner());
        game->transParManager = parents;

        engine::GameObject& monsterTemplate = scene.Create("Monster");
        monsterTemplate.AddComponent<FakeMonster>(journal);
        // Templates stay inactive and out of play, so Get has to activate the copy it hands out.
        monsterTemplate.SetActive(false);
        monsters = &scene.Create("MonsterPool").AddComponent<MonsterPool>();
        monsters->go = &monsterTemplate;

        engine::GameObject& wordsTemplate = scene.Create("DeathWords");
        wordsTemplate.AddComponent<FakeDeathWords>(journal);
        wordsTemplate.SetActive(false);
        words = &scene.Create("DeathWordsPool").AddComponent<DeathWordsPool>();
        words->go = &wordsTemplate;
        // The lambda holds its own reference to the journal and does not capture the fixture.
        words->addToDeathWordsManager = [j = journal](IPooledDeathWords&) {
            j->push_back("Words.Registered");
        };
    }
};

TEST_F(PoolsTest, MonsterCopiesAreNamedByTheCopiesMadeBeforeAndJoinTheLoopOnce) {
    IPooledMonster& first = monsters->Get(7, {1, 5, 0});
    IPooledMonster& second = monsters->Get(8, {2, 6, 0});
    EXPECT_EQ(first.Owner().Name(), "Monster0");
    EXPECT_EQ(second.Owner().Name(), "Monster1");
    monsters->Release(first.Owner());
    // Monster0 is the only copy waiting, so it is the one handed out.
    IPooledMonster& again = monsters->Get(9, {3, 7, 0});
    EXPECT_EQ(&again, &first); // reused, not renamed again
    EXPECT_EQ(again.Owner().Name(), "Monster0");
    // Both earlier copies are out again, so a third is made; two were made before it, which gives
    // the 2 in its name.
    EXPECT_EQ(monsters->Get(1, {}).Owner().Name(), "Monster2");
    // Four calls of Get made three copies. If a reused copy registered again, this would be 4.
    EXPECT_EQ(modes->Components().size(), 3u);
}

TEST_F(PoolsTest, AMonsterReleasedGoesToTheOriginInactiveAndComesBackFreshAtItsNewSpawn) {
    IPooledMonster& monster = monsters->Get(7, {1, 5, 0});
    EXPECT_EQ(monster.Owner().Parent(), parents->MonsterTransPar.Get());
    EXPECT_TRUE(monster.Owner().ActiveSelf());
    monsters->Release(monster.Owner());
    EXPECT_EQ(monster.Owner().Parent(), &monsters->Owner());
    EXPECT_FALSE(monster.Owner().ActiveSelf());
    // The position is cleared on return, so the y 9 journalled below can only come from the new
    // spawn.
    EXPECT_EQ(monster.Owner().GetTransform().Position(), (engine::Vec3{0, 0, 0}));
    monsters->Get(4, {0, 9, 0});
    EXPECT_EQ(*journal, (std::vector<std::string>{"Init 7 at y 5", "Reset", "Init 4 at y 9"}));
    EXPECT_EQ(static_cast<FakeMonster&>(monster).monsterId, 4);

    // Waiting in the pool it is still called by the loop (it guards its own work).
    monsters->Release(monster.Owner());
    engine.Tick();
    // One tick gives one call although this copy was taken twice; a second registration would make
    // it 2.
    EXPECT_EQ(static_cast<FakeMonster&>(monster).playing, 1);
}

// Gives another monster back from its own monster's return hook.
class GivesBackOnReturn final : public engine::Component {
public:
    MonsterPool* pool = nullptr;
    IPooledMonster* other = nullptr;

protected:
    void OnReturnedToPool() override {
        // The field is emptied before the nested Release, so the hook gives the other monster back
        // once, however often its own monster returns.
        if (IPooledMonster* monster = std::exchange(other, nullptr))
            pool->Release(*monster);
    }
};

// The hook runs inside the outer Release and calls Release on the same pool, so the inner return
// finishes before the outer one. State shared between the two calls would let the inner one
// replace the outer monster, resetting one twice and the other not at all.
TEST_F(PoolsTest, AMonsterGivenBackResetsItselfAlsoWhenItsHookGivesBackAnotherFirst) {
    auto& first = static_cast<FakeMonster&>(monsters->Get(7, {1, 5, 0}));
    auto& second = static_cast<FakeMonster&>(monsters->Get(8, {2, 6, 0}));
    // Added to this copy after Get, not to the template, so the second monster has no hook.
    GivesBackOnReturn& hook = first.Owner().AddComponent<GivesBackOnReturn>();
    hook.pool = monsters;
    hook.other = &second;
    monsters->Release(first);
    for (FakeMonster* monster : {&first, &second}) {
        EXPECT_EQ(monster->monsterId, -1) << monster->Owner().Name(); // reset: each one itself
        EXPECT_FALSE(monster->Owner().ActiveSelf());
        EXPECT_EQ(monster->Owner().Parent(), &monsters->Owner());
    }
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "Reset"), 2);
    EXPECT_EQ(monsters->CountInactive(), 2);
}

TEST_F(PoolsTest, ADoubleReleaseFailsWithTheStoresMessage) {
    IPooledMonster& monster = monsters->Get(7, {});
    monsters->Release(monster.Owner());
    try {
        monsters->Release(monster.Owner());
        // Reached only when the second Release returns normally. An exception of another type is
        // not caught below and fails the test too.
        ADD_FAILURE() << "a double release was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), engine::GameObjectPool::kDoubleReleaseMessage);
    }
}

TEST_F(PoolsTest, AtMostAHundredCopiesAreKeptTheNextOneGivenBackIsDestroyed) {
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 101; ++i)
        taken.push_back(&monsters->Get(i, {}).Owner());
    // The raw pointer in the list cannot tell whether its object still exists; the handle can.
    engine::Handle<engine::GameObject> last(taken.back());
    // Copies go back in the order they were taken, so the 101st finds a hundred already kept and
    // is the one destroyed.
    for (engine::GameObject* copy : taken)
        monsters->Release(*copy);
    EXPECT_EQ(monsters->CountInactive(), 100);
    // CountAll counts the copies made and does not drop when one is destroyed.
    EXPECT_EQ(monsters->CountAll(), 101);
    EXPECT_FALSE(last.Alive());
    EXPECT_EQ(journal->back(), "Reset"); // the release action ran before it went
}

TEST_F(PoolsTest, DeathWordsGoUnderTheirParentJoinTheRegistryThenInitialise) {
    IPooledDeathWords& text = words->Get({0, 3, 0});
    EXPECT_EQ(text.Owner().Parent(), parents->DeathWordsTransPar.Get());
    EXPECT_EQ(text.Owner().GetTransform().Position(), (engine::Vec3{0, 3, 0}));
    words->Release(text.Owner());
    EXPECT_FALSE(text.Owner().ActiveSelf());
    EXPECT_EQ(text.Owner().Parent(), &words->Owner());
    EXPECT_EQ(*journal, (std::vector<std::string>{"Words.Registered", "Words.Init", "Words.Reset"}));
}

// Covers a handle whose object was destroyed, a handle that was reset, and a name with no field.
// The three give the same wording, led by whoever asked.
TEST_F(PoolsTest, AMissingOrDestroyedSceneParentIsNamedInTheError) {
    parents->MonsterTransPar->Destroy();
    parents->DeathWordsTransPar.Reset();
    const struct {
        std::function<void()> take;
        const char* message;
    } cases[] = {
        {[&] { monsters->Get(7, {}); }, "MonsterPool: TransParManager.MonsterTransPar is not set"},
        {[&] { words->Get({}); }, "DeathWordsPool: TransParManager.DeathWordsTransPar is not set"},
        {[&] { parents->Parent("NoSuchTransPar", "Test"); },
         "Test: TransParManager.NoSuchTransPar is not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.take();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // A parent that is set still resolves, so the errors above come from the missing ones alone.
    EXPECT_EQ(&parents->Parent("Effect", "Test"), parents->Effect.Get());
    // The copies taken before the errors went back: none is left active and unkept.
    EXPECT_EQ(monsters->CountInactive(), monsters->CountAll());
    EXPECT_EQ(words->CountInactive(), words->CountAll());
    // Keeps the two equalities above from passing as 0 == 0 for monsters: a copy was made before
    // the parent was found missing, and it had to go back.
    EXPECT_GE(monsters->CountAll(), 1);
}

} // namespace
} // namespace gamecore_test
