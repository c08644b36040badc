/*
 * Turns the HANWALL_SOURCE_DIR macro into the path test helpers build on.
 */
#include "support/SourceDir.h"

namespace engine::testing_support {

std::filesystem::path SourceDir() {
    return HANWALL_SOURCE_DIR;
}

} // namespace engine::testing_support
