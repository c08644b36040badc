/*
 * Redirects a radar's two part handles through a reference map and sizes the collision circle and
 * the picture separately, so a part that is not there is skipped and the other still changes.
 */
#include "battle/field/UnitRadar.h"

#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/trigger2d/CircleCollider.h"

void UnitRadar::RemapReferences(const engine::ReferenceMap& map) {
    _circleCollider2D = map.Remap(_circleCollider2D);
    RadarSprite = map.Remap(RadarSprite);
}

void UnitRadar::SetCircle(float radius, float pictureScale) {
    if (engine::CircleCollider* circle = _circleCollider2D.Get())
        circle->SetRadius(radius);
    if (engine::GameObject* sprite = RadarSprite.Get()) {
        const engine::Vec3 scale = sprite->GetTransform().LocalScale();
        sprite->GetTransform().SetLocalScale({pictureScale, pictureScale, scale.z});
    }
}
