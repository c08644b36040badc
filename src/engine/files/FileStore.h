#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file operation that failed; the message names the path and the OS error.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReadTextResult {
    std::optional<std::string> text; // the whole file, when it was read
    bool missing = false;            // the file does not exist (not an error on a first start)
    std::string error;               // why there is no text: names the path and the OS error
};

// The steps of an atomic write, where a test double can make it fail.
enum class WriteStep { BeforeWrite, AfterWrite, BeforeRename };

// Whole-file text storage. Writes are atomic: a reader sees the old text or the new, never a part.
class IFileStore {
public:
    virtual ~IFileStore() = default;
    virtual ReadTextResult ReadText(const std::filesystem::path& path) = 0;
    // Replaces the file's text, keeping the previous text as "<name>.bak". Throws FileError on failure,
    // leaving the file as it was.
    virtual void WriteTextAtomic(const std::filesystem::path& path, std::string_view text) = 0;
};

// `folder / name` for a name that is one plain file name (no separator, not "." or "..", no NUL, not empty);
// throws std::invalid_argument otherwise, so outside input can never reach another folder.
std::filesystem::path ChildPath(const std::filesystem::path& folder, std::string_view name);

} // namespace engine
