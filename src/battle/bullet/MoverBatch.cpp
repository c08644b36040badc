#include "battle/bullet/MoverBatch.h"

#include "battle/bullet/MoveToTransform.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <exception>

namespace {

// How far ahead the pass asks for an entry's life word, and for its mover and placement: the life word
// must be in before the mover's check reads it.
constexpr std::size_t kLifeAhead = 16;
constexpr std::size_t kPartsAhead = 8;

} // namespace

void MoverBatch::Add(MoveToTransform& mover) {
    _entries.push_back(Entry{engine::Handle<MoveToTransform>(mover), &mover.Owner().GetTransform()});
}

void MoverBatch::PlayingStep() {
    // Entries added by a step (none today) wait for the next pass, after the ones kept.
    const std::size_t count = _entries.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Addresses only: a freed mover or placement is harmless to ask for.
        if (i + kLifeAhead < count)
            __builtin_prefetch(_entries[i + kLifeAhead].mover.LifeAddress());
        if (i + kPartsAhead < count) {
            const Entry& ahead = _entries[i + kPartsAhead];
            __builtin_prefetch(ahead.mover.Key());
            __builtin_prefetch(ahead.transform, 1);
        }
        MoveToTransform* mover = _entries[i].mover.Get();
        if (!mover)
            continue;
        try {
            mover->Move();
        } catch (...) {
            engine::Log::Exception("MoverBatch: step of '" + mover->Owner().Name() + "'",
                                   std::current_exception());
        }
        if (kept != i)
            _entries[kept] = _entries[i];
        ++kept;
    }
    for (std::size_t i = count; i < _entries.size(); ++i)
        _entries[kept++] = _entries[i];
    _entries.resize(kept);
}
