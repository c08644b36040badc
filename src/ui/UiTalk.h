#pragma once

#include <string>
#include <vector>

namespace engine {
class IRandom;
}

// A character's idle line: a uniformly drawn entry of `lines` (the entry itself), from a newly made generator
// forked from `stream`. An empty list throws std::out_of_range naming `what`.
const std::string& DrawTalkLine(engine::IRandom& stream, const std::vector<std::string>& lines,
                                const char* what);
