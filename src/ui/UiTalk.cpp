/*
 * Picks a random line and returns a reference into the caller's vector, so that vector must
 * outlive the use of the result.
 */
#include "ui/UiTalk.h"

#include "engine/util/Random.h"

#include <stdexcept>

const std::string& DrawTalkLine(engine::IRandom& stream, const std::vector<std::string>& lines,
                                const char* what) {
    if (lines.empty())
        throw std::out_of_range(std::string(what) + " is empty");
    // The upper bound is not drawn itself: with 3 lines the index is 0, 1 or 2.
    return lines[static_cast<std::size_t>(stream.NextOfFork(0, static_cast<int>(lines.size())))];
}
