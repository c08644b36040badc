#pragma once

#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Component.h"

// What the pools drive on their copies. The battle's monster (CombatMonster) and death text (DeathWords)
// implement these on the component of their template's root.

// A pooled monster: registered with the game-mode loop once, when its copy is made; initialised for a monster
// id at every spawn and reset at every return.
class IPooledMonster : public IGameModeComponent {
public:
    virtual void Init(int monsterId) = 0;
    virtual void ResetMonster() = 0;
};

// A pooled floating text with a dying monster's last words.
class IPooledDeathWords : public engine::Component {
public:
    virtual void Init() = 0;
    virtual void ResetDeathWords() = 0;
};
