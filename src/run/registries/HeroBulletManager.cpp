/*
 * Lists shots and ties each one's OnDestroyMe to RemoveBulletList, so the event and a direct call
 * end it alike.
 */
#include "run/registries/HeroBulletManager.h"

#include "battle/bullet/HeroBullet.h"

void HeroBulletManager::AddBulletList(HeroBullet& heroBullet) {
    _list.Watch(heroBullet, heroBullet.OnDestroyMe, [this](HeroBullet& object) { RemoveBulletList(object); });
}

void HeroBulletManager::RemoveBulletList(HeroBullet& heroBullet) {
    _list.RemoveAndDestroy(heroBullet);
}

void HeroBulletManager::ClearBulletList() {
    _list.DestroyAll();
}
