/*
 * Draws one waiting line from the config and writes it to the cover's text. The constructor
 * insists on a generator and binds the text; each SetWords call then draws afresh, so the same
 * line can come up twice in a row.
 */
#include "ui/overlays/Page_NetworkRequest.h"

#include "core/data/Config.h"
#include "core/game/Game.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "ui/UiBind.h"

#include <stdexcept>

Page_NetworkRequest::Page_NetworkRequest(AOT::Views::IView* view, std::unique_ptr<engine::IRandom> random,
                                         bool display)
    : UiBase(view, display, "Page_NetworkRequest"), _random(std::move(random)) {
    if (!_random)
        throw std::invalid_argument("Page_NetworkRequest: random = null!");
    _textWords = UiBind::Control<engine::Text>(*view, "text_words");
}

Page_NetworkRequest::~Page_NetworkRequest() = default;

void Page_NetworkRequest::SetWords() {
    const auto& words = Game::Config().networkWords;
    // Tested before the draw, since an empty list has no index to pick.
    if (words.empty())
        throw std::out_of_range("Page_NetworkRequest: Config.networkWords is empty");
    // The list size is the draw's bound: with 4 lines the index has to be 0 to 3.
    UiBind::SetText(_textWords,
                    words[static_cast<std::size_t>(_random->Next(static_cast<int>(words.size())))]);
}
