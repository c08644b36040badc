#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <memory>

namespace engine {
class IRandom;
class Text;
} // namespace engine

// The dimmed cover shown while a cloud request runs, with one of Config.networkWords drawn by its own
// generator.
class Page_NetworkRequest final : public AOT::BaseUis::UiBase {
public:
    Page_NetworkRequest(AOT::Views::IView* view, std::unique_ptr<engine::IRandom> random, bool display);
    ~Page_NetworkRequest() override;

    // text_words := a uniformly drawn line of Config.networkWords (an empty list throws).
    void SetWords();

private:
    engine::Handle<engine::Text> _textWords;
    std::unique_ptr<engine::IRandom> _random;
};
