#pragma once

#include "run/registries/RegistryList.h"

#include <vector>

class MonsterBullet;

// The monster shots on the field. A listed object's OnDestroyMe unlists and destroys it.
class MonsterBulletManager {
public:
    MonsterBulletManager() = default;
    MonsterBulletManager(const MonsterBulletManager&) = delete;
    MonsterBulletManager& operator=(const MonsterBulletManager&) = delete;

    // Appends it and watches its OnDestroyMe (an object already listed is not listed twice).
    void AddBulletList(MonsterBullet& monsterBullet);
    // Unlists it (its watch ended first) and destroys its object.
    void RemoveBulletList(MonsterBullet& monsterBullet);
    // Destroys every listed object and empties the list.
    void ClearBulletList();

    std::vector<MonsterBullet*> monsterBulletList() const { return _list.Live(); }
    int Count() const { return _list.Count(); }

private:
    RegistryList<MonsterBullet> _list;
};
