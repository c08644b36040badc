/*
 * Registers factories that build colliders and grids from template parameters. Each reads its
 * values, reports bad ones through p.Fail under the parameter's key, and then constructs the
 * component from x and y.
 */
#include "engine/trigger2d/TriggerTemplates.h"

#include "engine/grid/Grid.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateParams.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"

#include <cmath>

namespace engine {
namespace {

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// Checks z as well, although Flat drops it: [1, 2, NaN] is refused.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec2 ReadOffset(TemplateParams& p) {
    Vec3 offset = p.Vector("offset", Vec3{});
    if (!Finite(offset))
        p.Fail("offset", "must be finite");
    return Flat(offset);
}

} // namespace

void RegisterTriggerComponents(ComponentRegistry& registry) {
    registry.Register("CircleCollider", [](TemplateParams& p) -> std::unique_ptr<Component> {
        float radius = p.Float("radius", 0.0f);
        // NaN < 0 is false, so the isfinite test is what catches NaN. Zero passes, and
        // ScaledCircle yields no shape for it.
        if (!std::isfinite(radius) || radius < 0)
            p.Fail("radius", "must be a finite value >= 0");
        auto circle = std::make_unique<CircleCollider>(radius);
        circle->SetOffset(ReadOffset(p));
        return circle;
    });
    registry.Register("BoxCollider", [](TemplateParams& p) -> std::unique_ptr<Component> {
        Vec3 size = p.Vector("size");
        if (!Finite(size) || size.x < 0 || size.y < 0)
            p.Fail("size", "must be finite values >= 0");
        auto box = std::make_unique<BoxCollider>(Flat(size));
        box->SetOffset(ReadOffset(p));
        return box;
    });
    registry.Register("Grid", [](TemplateParams& p) -> std::unique_ptr<Component> {
        Vec3 cell = p.Vector("cellSize");
        // Stricter than the box's size: a zero side is refused here, while BoxCollider accepts [2,
        // 0], which ScaledBox turns into no shape.
        if (!Finite(cell) || cell.x <= 0 || cell.y <= 0)
            p.Fail("cellSize", "must be finite values > 0");
        return std::make_unique<Grid>(Flat(cell));
    });
}

} // namespace engine
