#pragma once

#include "engine/files/DiskFileStore.h"

#include <filesystem>
#include <string>

namespace engine::testing_support {

// The whole file as text, or "" when it is missing or cannot be read (tests compare the result).
inline std::string ReadFile(const std::filesystem::path& path) {
    ReadTextResult result = ReadWholeFile(path);
    return result.text ? std::move(*result.text) : std::string();
}

} // namespace engine::testing_support
