/*
 * Teaches a registry to build sound sources from template parameters, reporting bad values under
 * the parameter's name.
 */
#include "engine/audio/AudioTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateParams.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register("AudioSource", [](TemplateParams& p) -> std::unique_ptr<Component> {
        std::string clip = p.String("clip");
        if (clip.empty())
            p.Fail("clip", "must name a clip");
        bool loop = p.Bool("loop", false);
        float volume = p.Float("volume", 1.0f);
        // Both ends are allowed: 0 and 1 pass, while 1.5 is reported here rather than clamped by
        // the source.
        if (volume < 0 || volume > 1)
            p.Fail("volume", "must be from 0 to 1");
        return std::make_unique<AudioSource>(std::move(clip), loop, volume);
    });
}

} // namespace engine
