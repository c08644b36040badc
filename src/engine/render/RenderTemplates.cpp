/*
 * Builds SpriteRenderer components from template params. The registered factory makes a new
 * renderer on each call and fills it through the two readers, which report bad values with Fail
 * under the param's key. It captures the catalog pointer and uses it on each call; a null catalog
 * leaves only the text form of a sprite id checked.
 */
#include "engine/render/RenderTemplates.h"

#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateParams.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

std::optional<SpriteId> ReadSpriteParam(TemplateParams& params, std::string_view key,
                                        const SpriteCatalog* catalog) {
    if (!params.Has(key)) {
        params.Value(key, false); // marks the key as read
        return std::nullopt;
    }
    std::string text = params.String(key);
    std::optional<SpriteId> sprite = SpriteId::Parse(text);
    // The checks below dereference the optional, so they count on Fail not returning.
    if (!sprite)
        params.Fail(key, "must be a sprite id \"List/123\"");
    // The list is checked before the id, so a wrong list name gets its own message.
    if (catalog && !catalog->HasList(sprite->list))
        params.Fail(key, "unknown sprite list '" + sprite->list + "'");
    if (catalog && !catalog->Has(*sprite))
        params.Fail(key, "unknown sprite '" + text + "'");
    return sprite;
}

Color ReadColorParam(TemplateParams& params, std::string_view key, Color fallback) {
    const json::Value* v = params.Value(key, false);
    if (!v)
        return fallback;
    // The upper bound of 4 also keeps the loop below inside `channels`.
    if (!v->is_array() || v->size() < 3 || v->size() > 4)
        params.Fail(key, "must be [r, g, b] or [r, g, b, a]");
    // Alpha stays 1 when only three channels are given: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& n = (*v)[i];
        if (!n.is_number() || !std::isfinite(n.get<double>()) || n.get<double>() < 0 || n.get<double>() > 1)
            params.Fail(key, "channels must be numbers from 0 to 1");
        channels[i] = static_cast<float>(n.get<double>());
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void RegisterRenderComponents(ComponentRegistry& registry, const SpriteCatalog* catalog) {
    registry.Register("SpriteRenderer", [catalog](TemplateParams& p) -> std::unique_ptr<Component> {
        auto renderer = std::make_unique<SpriteRenderer>();
        renderer->SetSprite(ReadSpriteParam(p, "sprite", catalog));
        renderer->SetColor(ReadColorParam(p, "color"));
        renderer->SetFlipX(p.Bool("flipX", false));
        return renderer;
    });
}

} // namespace engine
