#pragma once

#include <filesystem>
#include <string>

namespace engine {
class IRandom;
}

namespace sdk {

// The ids of the one local account of this data folder: made once as GUIDs, kept in
// `<standin>/local-account.json` so they (and the object id derived from them) stay the same across runs.
struct LocalAccountIds {
    std::string openid;
    std::string unionid;
};

// Reads the ids, or makes and writes them (atomically) when the file is absent. A broken file is never
// overwritten: throws KitError naming it.
LocalAccountIds LoadOrCreateLocalAccount(const std::filesystem::path& standinFolder, engine::IRandom& random);

} // namespace sdk
