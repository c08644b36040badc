/*
 * Builds a path to a direct child of a folder after checking the name.
 */
#include "engine/files/FileStore.h"

namespace engine {

std::filesystem::path ChildPath(const std::filesystem::path& folder, std::string_view name) {
    // The length 3 keeps the NUL in the searched set.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain)
        throw std::invalid_argument("not a plain file name: \"" + std::string(name) + "\"");
    return folder / std::filesystem::path(std::string(name));
}

} // namespace engine
