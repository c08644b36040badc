#include "app/DataRoot.h"

#include <system_error>

std::filesystem::path GameDataRoot() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "hanwall";
        // Only a folder that holds the design data counts, so a stray share/hanwall does not shadow the tree.
        if (std::filesystem::is_regular_file(installed / "scene.json", error))
            return installed;
    }
    return HANWALL_DATA_ROOT;
}
