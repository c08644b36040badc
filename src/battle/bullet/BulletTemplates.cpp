/*
 * Ties the template kind names to factories that build a new component on each call; the mover's
 * factory is the one that reads a parameter.
 */
#include "battle/bullet/BulletTemplates.h"

#include "battle/bullet/HeroBullet.h"
#include "battle/bullet/MoveToTransform.h"
#include "core/assets/EffectPlayer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateParams.h"

#include <cmath>

void RegisterBulletComponents(engine::ComponentRegistry& registry) {
    registry.Register("HeroBullet", [](engine::TemplateParams&) { return std::make_unique<HeroBullet>(); });
    registry.Register("MoveToTransform", [](engine::TemplateParams& p) {
        const float speed = p.Float("speed", 0.0f);
        // A NaN or infinite speed would reach the position in the mover's first step, even when
        // standing, as 0 x infinity is NaN.
        if (!std::isfinite(speed))
            p.Fail("speed", "must be finite");
        auto mover = std::make_unique<MoveToTransform>();
        mover->Init(speed);
        return mover;
    });
    registry.Register("EffectPlayer",
                      [](engine::TemplateParams&) { return std::make_unique<EffectPlayer>(); });
}
