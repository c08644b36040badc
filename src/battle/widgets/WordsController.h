#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <string>

namespace engine {
class Text;
}

// A unit's speech bubble: shown with its "ShowWords" animation, which ends by hiding it.
class WordsController final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void ShowWords(std::string words);
    // Text "" and hidden; also called directly when a monster returns to its pool.
    void OnAnimationEnd();
    bool OnAnimationEvent(std::string_view method) override;

    engine::Handle<engine::Text> WordsText; // bound by the template

    std::string TypeName() const override { return "WordsController"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
