/*
 * Plays music and sounds by passing a number, name or random draw to a bound source; a handle that
 * yields no source is skipped quietly, while an unknown name or move index throws.
 */
#include "core/assets/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <stdexcept>

namespace {

void Play(const engine::Handle<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get())
        s->Play();
}

void Stop(const engine::Handle<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get())
        s->Stop();
}

} // namespace

AudioManager::AudioManager(std::unique_ptr<engine::IRandom> rng) : random(std::move(rng)) {
    if (!random)
        throw std::invalid_argument("AudioManager needs a random generator");
}

// Defined here because destroying the unique_ptr needs the full IRandom type, which the header
// only declares.
AudioManager::~AudioManager() = default;

void AudioManager::PlayMusic(int i) {
    // All three stop first, so a change of track does not leave the old one running under the new.
    Stop(MainTheme);
    Stop(NormalBattle);
    Stop(BossBattle);
    switch (i) {
    case 1:
        Play(MainTheme);
        break;
    case 2:
        Play(NormalBattle);
        break;
    case 3:
        Play(BossBattle);
        break;
    default:
        break;
    }
}

void AudioManager::PlaySound(std::string_view name) {
    auto found = Sounds.find(name);
    if (found == Sounds.end())
        throw std::out_of_range("AudioManager has no sound " + std::string(name));
    Play(found->second);
}

void AudioManager::PlayAffectedAudioSources() {
    PlayRandom(AffectedAudioSources);
}

void AudioManager::PlayDieAudioSources() {
    PlayRandom(DieAudioSources);
}

void AudioManager::PlayRandom(const std::vector<engine::Handle<engine::AudioSource>>& list) {
    if (list.empty())
        return;
    // The empty case has returned, so the generator is asked for a draw among at least one source.
    Play(list[static_cast<std::size_t>(random->Next(static_cast<int>(list.size())))]);
}

void AudioManager::PlayMoves(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= Moves.size())
        throw std::out_of_range("AudioManager.Moves has no source " + engine::FormatInt(i));
    Play(Moves[static_cast<std::size_t>(i)]);
}
