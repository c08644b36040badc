/*
 * Builds the contact table by switching single layer pairs on in a fresh matrix; Pickup is in none
 * of them.
 */
#include "battle/layers/GameLayers.h"

namespace GameLayers {

engine::LayerMatrix Matrix() {
    engine::LayerMatrix m;
    m.Set(HeroRadar, MonsterBody, true);
    m.Set(MachineRadar, MonsterBody, true);
    for (int unit : {HeroBody, MachineBody, Wall}) {
        m.Set(MonsterRadar, unit, true);
        m.Set(MonsterBullet, unit, true);
    }
    m.Set(HeroBullet, MonsterBody, true);
    m.Set(MonsterBody, MapArea, true);
    return m;
}

} // namespace GameLayers
