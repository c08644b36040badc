#pragma once

#include "engine/files/FileStore.h"

#include <map>

namespace engine {

// Test double: files kept in memory. A write can be made to fail at a chosen step; a failure after the
// write leaves "<name>.tmp" behind, as a crash would, and never changes the file or its ".bak".
class MemoryFileStore final : public IFileStore {
public:
    ReadTextResult ReadText(const std::filesystem::path& path) override;
    void WriteTextAtomic(const std::filesystem::path& path, std::string_view text) override;

    // Every later write fails at `step` (none: writes succeed again).
    void FailWritesAt(std::optional<WriteStep> step) { _failAt = step; }
    // Reads of this path fail with an error, as an unreadable file would.
    void FailReadsOf(const std::filesystem::path& path) { _unreadable = path; }

    void Put(const std::filesystem::path& path, std::string text) { _files[path] = std::move(text); }
    const std::map<std::filesystem::path, std::string>& Files() const { return _files; }
    int WriteCount() const { return _writes; } // successful writes

private:
    std::map<std::filesystem::path, std::string> _files;
    std::optional<WriteStep> _failAt;
    std::optional<std::filesystem::path> _unreadable;
    int _writes = 0;
};

} // namespace engine
