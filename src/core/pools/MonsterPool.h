#pragma once

#include "core/pools/GoPool.h"
#include "engine/base/Vec.h"

class IPooledMonster;

// The monsters of the battle. Each copy is named after the template plus the number of copies made before it
// (0 for the first) and joins the game-mode loop once, when it is made; it stays registered while it waits.
class MonsterPool final : public GoPool {
public:
    // A monster under the scene's MonsterTransPar at the world position, initialised for the id.
    IPooledMonster& Get(int monsterId, engine::Vec3 position);
    using GoPool::Release;
    // Gives the monster's copy back; the release action resets that monster without looking it up.
    void Release(IPooledMonster& monster);
    std::string TypeName() const override { return "MonsterPool"; }

protected:
    engine::GameObject& CreateFunc() override;
    // Under the pool, at the origin, reset, inactive.
    void ActionOnRelease(engine::GameObject& copy) override;

private:
    // The monster whose copy is being given back by Release(IPooledMonster&), while it runs.
    IPooledMonster* _releasing = nullptr;
};
