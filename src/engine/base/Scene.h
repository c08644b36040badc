#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Vec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Component;
class ReferenceMap;
namespace detail {
class CopyBlock;
}

// Owns the objects of one loaded scene. Objects are created with Create or Instantiate, destroyed with
// Destroy (flag now, free at the end of the frame). A scene made without an engine is a prototype store
// (loaded templates): its objects never run hooks. Frame thread only.
class Scene {
public:
    explicit Scene(std::string name, Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Unused copy blocks kept per exact room (for rooms up to 2 KiB; fewer for larger ones) and rooms kept.
    static constexpr std::size_t kKeptBlocksPerRoom = 256, kKeptBlockRooms = 32;

    const std::string& Name() const { return _name; }
    // Ends when the scene is unloaded: bind scene-wide posts and tasks to it.
    Lifetime Life() const { return _life.Token(); }
    // Ends that life now (the start of an unload: posts and tasks bound to it are dropped).
    void EndLife() { _life.End(); }
    bool HasEngine() const { return _engine != nullptr; }
    // Throws std::logic_error for a prototype store.
    Engine& GetEngine() const {
        if (!_engine)
            ThrowNoEngine();
        return *_engine;
    }

    GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Deep copy of a live object tree (or of a loaded template's prototype, which may live in another
    // scene) under parent at a world position and z rotation. See docs/templates.md for the rules.
    GameObject& Instantiate(const GameObject& source, GameObject* parent, Vec3 worldPosition,
                            float rotationZ = 0);
    // Keeps the source's local position and rotation.
    GameObject& Instantiate(const GameObject& source, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    // Flags every object destroyed.
    void DestroyAll();

    // Live root objects in order.
    std::vector<GameObject*> Roots() const;
    // "a/b/c" from the roots; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // Live objects (not destroyed), including inactive ones.
    int ObjectCount() const;

    // Frame-loop steps, called by the Engine.
    void RunStartAndUpdate();
    // The destroyed objects not yet flushed, children before parents.
    std::vector<GameObject*> CollectDying() const;
    // The same into `dying` (cleared first), reusing its room.
    void CollectDying(std::vector<GameObject*>& dying);
    // OnDisable and OnDestroy of the dying objects (children first), then unlinks and frees them.
    void FreeDying(const std::vector<GameObject*>& dying);
    bool HasDying() const { return !_flagged.empty(); }

private:
    friend class GameObject;
    friend class ComponentHooks;
    [[noreturn]] void ThrowNoEngine() const;
    void Register(Component& component);
    // A parked component became active and enabled: it is a Start candidate again.
    void Wake(Component& component);
    // The component's active-and-enabled state changes from `was`: during the update walk, the first change
    // keeps the state the walk began with.
    void NoteChangeInWalk(Component& component, bool was);
    void NoteDestroyed(GameObject& object) { _flagged.push_back(&object); }
    // In `block` when it has room (a copied tree's), else on the heap.
    GameObject& CreateRaw(std::string name, GameObject* parent, bool building,
                          detail::CopyBlock* block = nullptr);
    GameObject& InstantiateImpl(const GameObject& source, GameObject* parent, const Vec3* worldPosition,
                                float rotationZ);
    GameObject& CopyTree(const GameObject& source, GameObject* parent, ReferenceMap& map,
                         std::vector<GameObject*>& made, detail::CopyBlock* block);
    // The room a copy of source's tree takes in one block, as far as its component sizes are known.
    static std::size_t CopyRoom(const GameObject& source);
    // The block a copy of `source` under `parent` goes in, held by the caller: the parent's when it lies in
    // one with room left (an effect copied under a bullet just copied), else a new one. A copy that did not
    // fit its parent's block teaches the parent's source to leave that much room in its later copies.
    detail::CopyBlock* BlockForCopy(const GameObject& source, const GameObject* parent);
    // Room kept in the copies of each source (by id) for copies placed under them; a few sources.
    std::vector<std::pair<ObjectId, std::uint32_t>> _copySlack;
    // A block of `bytes` for a copy of `source`: a kept one of that exact room, else a new one.
    detail::CopyBlock* NewBlock(std::size_t bytes, ObjectId source);
    // One hold of a block ended: once unused it is kept for the next copy of its room (up to
    // kKeptBlocksPerRoom: a wave's bullets come and go at about the same pace, so their copies stop
    // allocating) or freed.
    void LetGoBlock(detail::CopyBlock* block) noexcept;
    void FreeSpareBlocks() noexcept;
    struct SpareBlocks {
        std::uint32_t room;
        std::vector<detail::CopyBlock*> blocks;
    };
    std::vector<SpareBlocks> _spareBlocks;

    // Frees an object: in place when it lies in a copied tree's block.
    struct ObjectDelete {
        void operator()(GameObject* o) const noexcept;
    };
    using OwnedObject = std::unique_ptr<GameObject, ObjectDelete>;

    std::string _name;
    Engine* _engine;
    LifetimeSource _life;
    // Creation order, with the ids alongside (increasing) so the flush finds an object without reading it;
    // freed ones leave a null until enough gather to close the gaps.
    std::vector<OwnedObject> _objects;
    std::vector<ObjectId> _objectIds;
    std::size_t _objectGaps = 0;
    void CloseObjectGaps();
    // FreeDying's steps.
    void UnlinkDying(const std::vector<GameObject*>& dying);
    void ForgetDyingComponents(const std::vector<GameObject*>& dying);
    // Takes the dying ones out of the update list by halving; false when one was not found (the full pass
    // then follows).
    bool ForgetUpdating(const std::vector<GameObject*>& dying);
    void FreeObjects(const std::vector<GameObject*>& dying);
    std::vector<GameObject*> _roots;
    void StartPending();
    void JoinUpdateList(); // StartPending's last step
    // The update list's order: UpdateOrder (read once, at the start), then creation.
    static bool UpdatesBefore(const Component* a, const Component* b);

    // Start candidates: components registered since the last Start pass, and parked ones woken since (both
    // in creation order). A pass parks the candidates that are not active and enabled: they cost nothing
    // until their OnEnable wakes them.
    std::vector<Component*> _pending;
    std::vector<Component*> _woken;
    std::vector<Component*> _wokenLater; // woken during a pass behind its place: the next pass
    std::size_t _wokenNext = 0;          // during a pass: the first woken one not visited yet
    std::uint64_t _passAt = 0;           // during a pass: the creation number of the one visited now
    bool _passing = false;
    std::vector<Component*> _updateList; // started and updating, by (UpdateOrder, creation)
    std::vector<Component*> _walkList;   // the merge's scratch; reused
    std::uint32_t _walkSerial = 0;       // counts update walks
    std::uint32_t _walkNow = 0;          // the running walk's serial (0: none)
    std::vector<Component*> _joining;    // started this frame; reused
    std::vector<std::size_t> _forgotten; // ForgetUpdating's places; reused
    int _walking = 0;                    // inside the Start or Update walk
    bool _freedWhileWalking = false;
    std::vector<GameObject*> _flagged; // destroyed, not yet freed, in flag order
    std::vector<GameObject*> _parents; // the flush's live parents of freed children; reused
    std::vector<std::pair<std::uint64_t, GameObject*>> _byDepth; // CollectDying's (key, object); reused
    std::vector<OwnedObject> _freed;                             // FreeDying's; reused
    std::unique_ptr<ReferenceMap> _copyMap;                      // Instantiate's; reused
    std::vector<GameObject*> _copyMade;                          // Instantiate's; reused
};

} // namespace engine
