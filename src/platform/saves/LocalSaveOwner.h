#pragma once

#include "engine/util/Clock.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class IFileStore;
}

// What is kept beside the local save ("save.json.owner"): the object id of the account it belongs to and
// the save date of its text, one per line. A file of the id alone (an older game's) reads without a date.
struct LocalSaveOwner {
    std::string account;
    std::optional<engine::LocalDateTime> savedOn; // the date part only

    static std::string Format(std::string_view account, const engine::LocalDateTime& savedOn);
    static LocalSaveOwner Parse(std::string_view text);
};

// Copies a local save that is not loaded (another account's, or a broken one) to a file of its own beside
// it, "<save>.<label>", then "<save>.<label>.2" and so on: never over another file, so the next writes of
// the save (which keep only one ".bak") cannot lose it. A name that already holds the same text is taken
// as the copy. `label` is made safe for a file name first (anything but letters, digits, '-' and '_' is
// dropped). Gives the copy's path; none when it could not be written (the reason in `error`).
std::optional<std::filesystem::path> KeepLocalSaveAside(engine::IFileStore& files,
                                                        const std::filesystem::path& saveFile,
                                                        std::string_view label, const std::string& text,
                                                        std::string& error);
