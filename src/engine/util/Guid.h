#pragma once

#include <string>

namespace engine {

class IRandom;

// A random (version 4) GUID as 36 lower-case characters, 8-4-4-4-12; 16 draws of Next(256).
std::string NewGuidText(IRandom& random);

} // namespace engine
