/*
 * Hands out floating texts and takes them back. Get does its set-up inside the base class's Take,
 * so an exception from the parent lookup, the registry or Init gives the copy back before it
 * reaches the caller.
 */
#include "core/pools/DeathWordsPool.h"

#include "core/game/Game.h"
#include "core/pools/PooledUnits.h"
#include "core/pools/TransParManager.h"

namespace {

IPooledDeathWords& WordsOf(engine::GameObject& copy) {
    auto* words = copy.GetComponent<IPooledDeathWords>();
    if (!words)
        throw std::logic_error("DeathWordsPool: the copy '" + copy.Name() + "' has no death-words component");
    return *words;
}

} // namespace

void DeathWordsPool::ActionOnRelease(engine::GameObject& copy) {
    copy.SetParent(&Owner());
    WordsOf(copy).ResetDeathWords();
    copy.SetActive(false);
}

IPooledDeathWords& DeathWordsPool::Get(engine::Vec3 position) {
    return Take([&](engine::GameObject& copy) -> IPooledDeathWords& {
        copy.SetParent(&Game::TransParManager().Parent("DeathWordsTransPar", TypeName()));
        copy.GetTransform().SetPosition(position);
        IPooledDeathWords& words = WordsOf(copy);
        // The registry hook is optional: calling an empty std::function would throw. When set, it
        // sees the text before Init has run.
        if (addToDeathWordsManager)
            addToDeathWordsManager(words);
        words.Init();
        return words;
    });
}
