#include "ui/UiTalk.h"

#include "engine/util/Random.h"

#include <stdexcept>

std::string DrawTalkLine(engine::IRandom& stream, const std::vector<std::string>& lines, const char* what) {
    if (lines.empty())
        throw std::out_of_range(std::string(what) + " is empty");
    std::unique_ptr<engine::IRandom> generator = stream.Fork();
    return lines[static_cast<std::size_t>(generator->Next(static_cast<int>(lines.size())))];
}
