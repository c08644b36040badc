/*
 * Finds what a scene draws and in which order. Gather walks the object tree from each root and
 * collects visible renderers, then CollectDrawList sorts them by depth. The returned pointers do
 * not own the renderers.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <algorithm>

namespace engine {

bool SpriteRenderer::Visible() const {
    return _sprite.has_value() && IsActiveAndEnabled();
}

namespace {
void Gather(const GameObject& object, std::vector<const SpriteRenderer*>& out) {
    // Returning here skips the whole subtree, not just this object.
    if (object.IsDestroyed() || !object.ActiveInHierarchy())
        return;
    for (const SpriteRenderer* r : object.GetComponents<SpriteRenderer>())
        if (r->Visible())
            out.push_back(r);
    for (const GameObject* child : object.Children())
        Gather(*child, out);
}
} // namespace

std::vector<const SpriteRenderer*> CollectDrawList(const Scene& scene) {
    std::vector<const SpriteRenderer*> list;
    for (const GameObject* root : scene.Roots())
        Gather(*root, list);
    struct Entry {
        float z;
        const SpriteRenderer* renderer;
    };
    std::vector<Entry> entries;
    entries.reserve(list.size());
    // Each z is read once here, so the sort compares stored numbers.
    for (const SpriteRenderer* r : list)
        entries.push_back({r->Owner().GetTransform().Position().z, r});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // std::sort is not stable, so equal z needs the creation number to give a fixed order.
        if (a.z != b.z)
            return a.z > b.z;
        return a.renderer->CreationNumber() < b.renderer->CreationNumber();
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        list[i] = entries[i].renderer;
    return list;
}

} // namespace engine
