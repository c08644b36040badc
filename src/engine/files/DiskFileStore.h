#pragma once

#include "engine/files/FileStore.h"

#include <functional>

namespace engine {

// The whole file as it is on disk, read in one pass (no size limit: for the game's own files).
ReadTextResult ReadWholeFile(const std::filesystem::path& path);

// How WriteTextAtomic leaves the file: its permission bits, and whether the old file is kept as "<name>.bak"
// (off for a file that must not outlive its deletion, such as a login token).
struct AtomicWriteOptions {
    unsigned mode = 0644;
    bool keepBackup = true;
};

// Files on disk. WriteTextAtomic writes "<name>.tmp" in the same folder, flushes and fsyncs it, links the
// current file to "<name>.bak", renames the temporary over the file and fsyncs the folder.
class DiskFileStore final : public IFileStore {
public:
    // Called at each step of a write with the target path; a test may throw from it to inject a failure
    // there.
    using FaultHook = std::function<void(WriteStep step, const std::filesystem::path& path)>;

    DiskFileStore() = default;
    explicit DiskFileStore(FaultHook hook) : _hook(std::move(hook)) {}

    ReadTextResult ReadText(const std::filesystem::path& path) override;
    void WriteTextAtomic(const std::filesystem::path& path, std::string_view text) override;
    void WriteTextAtomic(const std::filesystem::path& path, std::string_view text,
                         const AtomicWriteOptions& options);

private:
    FaultHook _hook;
};

} // namespace engine
