/*
 * Specialises the pool for monsters: a copy is named and registered with the game-mode loop when
 * made, placed and initialised when taken, and reset when released. Release leaves the monster it
 * was given in _releasing, where ActionOnRelease can pick it up without a component lookup.
 */
#include "core/pools/MonsterPool.h"

#include "core/game/Game.h"
#include "core/pools/PooledUnits.h"
#include "core/pools/TransParManager.h"
#include "engine/util/NumberText.h"

namespace {

IPooledMonster& MonsterOf(engine::GameObject& copy) {
    auto* monster = copy.GetComponent<IPooledMonster>();
    if (!monster)
        throw std::logic_error("MonsterPool: the copy '" + copy.Name() + "' has no monster component");
    return *monster;
}

} // namespace

engine::GameObject& MonsterPool::CreateFunc() {
    const int madeBefore = CountAll();
    engine::GameObject& copy = GoPool::CreateFunc();
    // The count taken before creation numbers the copies from 0: a copy named "Slime" made when
    // three exist becomes "Slime3".
    copy.SetName(copy.Name() + engine::FormatInt(madeBefore));
    // Done at creation, not in Get, so a reused copy is not registered again.
    Game::RegGameMode(MonsterOf(copy));
    return copy;
}

void MonsterPool::Release(IPooledMonster& monster) {
    // A hook of this release may give back another monster first: each call restores the one it found.
    struct Restore {
        // The destructor also restores the pointer when the release throws. If releasing A
        // releases B, _releasing goes A, B, A, then null.
        IPooledMonster*& releasing;
        IPooledMonster* outer;
        ~Restore() { releasing = outer; }
    } restore{_releasing, _releasing};
    _releasing = &monster;
    GoPool::Release(monster.Owner());
}

void MonsterPool::ActionOnRelease(engine::GameObject& copy) {
    copy.SetParent(&Owner());
    copy.GetTransform().SetPosition({0, 0, 0});
    // A copy given back as a plain object, as after a failed set-up, does not match _releasing, so
    // its monster is looked up.
    IPooledMonster& monster = _releasing && &_releasing->Owner() == &copy ? *_releasing : MonsterOf(copy);
    monster.ResetMonster();
    copy.SetActive(false);
}

IPooledMonster& MonsterPool::Get(int monsterId, engine::Vec3 position) {
    return Take([&](engine::GameObject& copy) -> IPooledMonster& {
        copy.SetParent(&Game::TransParManager().Parent("MonsterTransPar", TypeName()));
        copy.GetTransform().SetPosition(position);
        IPooledMonster& monster = MonsterOf(copy);
        monster.Init(monsterId);
        return monster;
    });
}
