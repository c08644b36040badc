#pragma once

#include "engine/render/Color.h"
#include "engine/render/SpriteId.h"

#include <optional>
#include <string_view>

namespace engine {

class ComponentRegistry;
class SpriteCatalog;
class TemplateParams;

// Adds the "SpriteRenderer" kind: params "sprite" ("List/123", optional), "color" ([r, g, b] or [r, g, b, a],
// 0..1, default white), "flipX" (bool). With a catalog, a sprite of an unknown list or id fails the load.
// The catalog must outlive the registry.
void RegisterRenderComponents(ComponentRegistry& registry, const SpriteCatalog* catalog = nullptr);

// Param readers shared with the other kinds that show pictures.
std::optional<SpriteId> ReadSpriteParam(TemplateParams& params, std::string_view key,
                                        const SpriteCatalog* catalog);
Color ReadColorParam(TemplateParams& params, std::string_view key, Color fallback = {});

} // namespace engine
