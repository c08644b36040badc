#include "run/registries/HeroBulletManager.h"

#include "battle/bullet/HeroBullet.h"
#include "engine/base/GameObject.h"

void HeroBulletManager::AddBulletList(HeroBullet& heroBullet) {
    engine::Subscription end =
        heroBullet.OnDestroyMe.Subscribe([this](HeroBullet& object) { RemoveBulletList(object); });
    _list.Add(heroBullet, std::move(end));
}

void HeroBulletManager::RemoveBulletList(HeroBullet& heroBullet) {
    _list.Remove(heroBullet);
    heroBullet.Owner().Destroy();
}

void HeroBulletManager::ClearBulletList() {
    for (const engine::Handle<HeroBullet>& handle : _list.TakeAll())
        if (HeroBullet* object = handle.Get())
            object->Owner().Destroy();
}
