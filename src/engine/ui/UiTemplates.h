#pragma once

namespace engine {

class ComponentRegistry;
class SpriteCatalog;

// Adds the kinds "RectTransform", "Canvas", "Camera", "Text", "Image", "Button", "Slider", "ScrollView",
// "TextInput", "DragRelay" and "LayoutGroup" (their params are listed in docs/templates.md).
// With a catalog, an image naming an unknown sprite list or id fails the load. The catalog must outlive the
// registry.
void RegisterUiComponents(ComponentRegistry& registry, const SpriteCatalog* catalog);

} // namespace engine
