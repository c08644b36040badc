#include "battle/bullet/MoverBatch.h"

#include "battle/bullet/MoveToTransform.h"
#include "engine/base/GameObject.h"

#include <cstddef>

namespace {

// How far ahead the pass asks for an entry's mirror row and for its placement (the row must be in before the
// life check reads it).
constexpr std::size_t kRowAhead = 16;
constexpr std::size_t kPlacementAhead = 8;
// Gaps are closed once they are this many and half the entries.
constexpr std::size_t kCompactAt = 64;

} // namespace

void MoverBatch::Add(MoveToTransform& mover) {
    if (mover._batch == this && mover._batchLife.Alive() && mover._batchEntry < _entries.size()) {
        Entry& joined = _entries[mover._batchEntry];
        if (joined.mover.Get() == &mover) {
            ++joined.times;
            return;
        }
    }
    Entry entry;
    entry.mover = engine::Handle<MoveToTransform>(mover);
    entry.placement = &mover.Owner().GetTransform();
    entry.slot = entry.placement->KeepMirror();
    entry.lifeNotes = engine::Transform::MirrorAt(entry.slot).lifeNotes;
    entry.direction = mover._targetDirection;
    entry.moveSpeed = mover._moveSpeed;
    _entries.push_back(entry);
    mover._batch = this;
    mover._batchLife = _life.Token();
    mover._batchEntry = static_cast<std::uint32_t>(_entries.size() - 1);
}

void MoverBatch::Motion(const MoveToTransform& mover) {
    if (mover._batchEntry >= _entries.size())
        return;
    Entry& entry = _entries[mover._batchEntry];
    if (entry.mover.Key() != &mover)
        return;
    entry.direction = mover._targetDirection;
    entry.moveSpeed = mover._moveSpeed;
}

const engine::GameObject* MoverBatch::ParentOf(Entry& entry, std::uint64_t changes) const {
    if (entry.parentKnown && entry.parentChanges == changes) {
        if (entry.isRoot)
            return nullptr;
        if (const engine::GameObject* parent = entry.parent.Get())
            return parent;
    }
    engine::GameObject* parent = entry.placement->Owner().Parent();
    entry.parent = parent;
    entry.isRoot = parent == nullptr;
    entry.parentChanges = changes;
    entry.parentKnown = true;
    return parent;
}

void MoverBatch::PlayingStep(float deltaTime) {
    // Entries added by a step (none today) wait for the next pass.
    const std::size_t count = _entries.size();
    const std::uint64_t changes = engine::Transform::ParentChangeCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Addresses only: a freed placement is harmless to ask for, a row stays in the table.
        if (i + kRowAhead < count) {
            // What the pass reads and writes of a row (position to skip flag) may cross into a second line.
            const auto* row =
                reinterpret_cast<const char*>(&engine::Transform::MirrorAt(_entries[i + kRowAhead].slot));
            __builtin_prefetch(row, 1);
            __builtin_prefetch(row + offsetof(engine::Transform::Mirror, skipped), 1);
        }
        if (i + kPlacementAhead < count)
            __builtin_prefetch(_entries[i + kPlacementAhead].placement, 1);
        Entry& entry = _entries[i];
        if (!entry.mover.Key())
            continue; // dropped before
        // The count moves on when the object is flagged destroyed, goes inactive, starts a pool life or
        // gives its slot back: only then can the mover have gone.
        const std::uint32_t lifeNotes = engine::Transform::MirrorAt(entry.slot).lifeNotes;
        if (lifeNotes != entry.lifeNotes) {
            if (!entry.mover.Alive()) {
                entry.mover.Reset();
                ++_dropped;
                continue;
            }
            entry.lifeNotes = lifeNotes;
        }
        const engine::GameObject* parent = ParentOf(entry, changes);
        for (std::uint32_t n = 0; n < entry.times; ++n)
            MoveToTransform::Step(*entry.placement, parent, entry.direction, entry.moveSpeed, deltaTime);
    }
    if (_dropped >= kCompactAt && 2 * _dropped >= _entries.size())
        Compact();
}

void MoverBatch::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        MoveToTransform* mover = entry.mover.Get();
        if (!mover)
            continue; // dropped, or gone since the pass (found again next pass otherwise)
        if (kept != i) {
            _entries[kept] = entry;
            mover->_batchEntry = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    _entries.resize(kept);
    _dropped = 0;
}
