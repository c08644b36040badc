#pragma once

#include "run/registries/RegistryList.h"

#include <vector>

class HeroBullet;

// The hero and machine shots on the field. A listed object's OnDestroyMe unlists and destroys it.
class HeroBulletManager {
public:
    HeroBulletManager() = default;
    HeroBulletManager(const HeroBulletManager&) = delete;
    HeroBulletManager& operator=(const HeroBulletManager&) = delete;

    // Appends it and watches its OnDestroyMe (an object already listed is not listed twice).
    void AddBulletList(HeroBullet& heroBullet);
    // Unlists it (its watch ended first) and destroys its object.
    void RemoveBulletList(HeroBullet& heroBullet);
    // Destroys every listed object and empties the list.
    void ClearBulletList();

    std::vector<HeroBullet*> heroBulletList() const { return _list.Live(); }
    int Count() const { return _list.Count(); }

private:
    RegistryList<HeroBullet> _list;
};
