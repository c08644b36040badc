/*
 * Keeps the list of monster shots; OnDestroyMe leads into RemoveBulletList, which ends the watch
 * before it asks for the object's destruction.
 */
#include "run/registries/MonsterBulletManager.h"

#include "battle/monsterbullet/MonsterBullet.h"

void MonsterBulletManager::AddBulletList(MonsterBullet& monsterBullet) {
    _list.Watch(monsterBullet, monsterBullet.OnDestroyMe,
                [this](MonsterBullet& object) { RemoveBulletList(object); });
}

void MonsterBulletManager::RemoveBulletList(MonsterBullet& monsterBullet) {
    _list.RemoveAndDestroy(monsterBullet);
}

void MonsterBulletManager::ClearBulletList() {
    _list.DestroyAll();
}
