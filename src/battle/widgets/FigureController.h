#pragma once

#include "battle/stats/DamageType.h"
#include "battle/widgets/FigurePrefab.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <cstdint>
#include <vector>

// Shows damage and healing figures above a unit: copies of its (hidden) figure template under Parent. A
// figure whose drop has ended comes back here inactive and is shown again for a later hit, so a unit under
// fire makes copies only up to the most figures it shows at once.
class FigureController final : public engine::Component {
public:
    FigureController() = default;
    // A copy has the template and the parent, none of the figures.
    FigureController(const FigureController& other);

    // Only for a value other than 0, a template, and a Physical (figure 1) or Magic (figure 2) hit.
    void GenerateFigurePrefabByTakeDamage(::DamageType damageType, int value);
    // Only for a value other than 0 and a template: figure 0.
    void GenerateFigurePrefabByRestoreHP(int value);
    // A figure under Parent (a kept one, or a new copy of the template), active, initialised, playing
    // "DamageDrop".
    void ShowFigure(int type, int value);
    // A figure of this controller whose drop ended: kept inactive for the next one. `prefab`: its
    // FigurePrefab when the caller has it (else it is looked up).
    void KeepFigure(engine::GameObject& figure, ::FigurePrefab* prefab = nullptr);
    // Asks the memory for what the next show reads (the last kept figure's life word, object, component,
    // text and Animator, and the entry that follows it), for a caller that knows a show is coming. Reads
    // only this component.
    void PrefetchShow() const;
    // Asks the memory for this component's lines at `controller` (a handle's Key: an address only).
    static void PrefetchAt(const void* controller) {
        const auto at = reinterpret_cast<std::uintptr_t>(controller);
        if (at == 0)
            return;
        for (std::uintptr_t line = 0; line < sizeof(FigureController); line += 64)
            __builtin_prefetch(reinterpret_cast<const void*>(at + line));
    }

    engine::Handle<const engine::GameObject> FigurePrefab; // may be absent: no figures
    engine::Handle<engine::GameObject> Parent;

    std::string TypeName() const override { return "FigureController"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    struct Kept {
        engine::Handle<engine::GameObject> figure;
        // The figure's own FigurePrefab (null when it has none): a component lives as long as its object, so
        // it is read only while `figure` is alive.
        ::FigurePrefab* prefab = nullptr;
        ::FigurePrefab::ShowLines lines; // of the prefab when it was kept
    };
    // A list entry on a cache line of its own.
    struct alignas(64) KeptLine {
        Kept kept;
    };
    static constexpr std::size_t kFirstRoom = 32;
    // A kept figure still alive (removed from the list), or nothing.
    bool TakeKept(engine::GameObject*& figure, ::FigurePrefab*& prefab);

    // The figures kept inactive under Parent, the last kept shown first; they go with the unit's tree. The
    // last one is held here (_hasLast), beside the template handle a show reads anyway, the earlier ones in
    // _kept: a show finds its figure without a read of the list.
    bool _hasLast = false;
    Kept _last;
    std::vector<KeptLine> _kept;
};
