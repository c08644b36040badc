#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class IRandom;
} // namespace engine

// Music and sound effects of the game scene. Every source is a scene object's engine::AudioSource set by the
// scene set-up; a source on an inactive object plays nothing (the sound switch deactivates the whole object).
class AudioManager final : public engine::Component {
public:
    // The single sounds, in field order.
    static constexpr std::string_view SoundNames[] = {
        "Click",
        "WarDrum1",
        "WarDrum2",
        "WarHorn",
        "Coin",
        "Encourage1",
        "Encourage2",
        "Encourage3",
        "Encourage4",
        "Encourage5",
        "Wo",
        "Wowo",
        "FireWorks",
        "Set",
        "SwordHissing",
        "SwordCollisionShort",
        "SwordCollisionLong",
        "SwordUnSheathing1",
        "SwordUnSheathing2",
        "SwordUnSheathing3",
        "SwordUnSheathing4",
        "SwordUnSheathing5",
        "SwordUnSheathing6",
        "StickWave",
    };

    explicit AudioManager(std::unique_ptr<engine::IRandom> random);
    ~AudioManager() override;

    std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>> Sounds; // by SoundNames
    engine::Handle<engine::AudioSource> MainTheme;
    engine::Handle<engine::AudioSource> NormalBattle;
    engine::Handle<engine::AudioSource> BossBattle;
    std::vector<engine::Handle<engine::AudioSource>> AffectedAudioSources;
    std::vector<engine::Handle<engine::AudioSource>> DieAudioSources;
    std::vector<engine::Handle<engine::AudioSource>> Moves;

    // Stops the three music sources, then plays MainTheme for 1, NormalBattle for 2, BossBattle for 3;
    // any other number leaves the music silent.
    void PlayMusic(int i);

    // One sound from the start. Throws std::out_of_range for a name that has no source.
    void PlaySound(std::string_view name);
    void PlayClick() { PlaySound("Click"); }
    void PlayWarHorn() { PlaySound("WarHorn"); }
    void PlayCoin() { PlaySound("Coin"); }
    void PlayEncourage2() { PlaySound("Encourage2"); }
    void PlayEncourage5() { PlaySound("Encourage5"); }
    void PlayFireWorks() { PlaySound("FireWorks"); }
    void PlayWowo() { PlaySound("Wowo"); }
    void PlayWarDrum2() { PlaySound("WarDrum2"); }
    void PlaySet() { PlaySound("Set"); }

    // A uniformly random source of the list (nothing for an empty list).
    void PlayAffectedAudioSources();
    void PlayDieAudioSources();
    // Source i of Moves; throws std::out_of_range outside the list.
    void PlayMoves(int i);

    std::string TypeName() const override { return "AudioManager"; }

private:
    void PlayRandom(const std::vector<engine::Handle<engine::AudioSource>>& list);

    std::unique_ptr<engine::IRandom> random;
};
