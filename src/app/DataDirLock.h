#pragma once

#include <filesystem>

// One game per data folder: an exclusive lock on "<folder>/hanwall.lock", held for the object's life (the
// operating system lets go of it when the process ends, however it ends).
class DataDirLock {
public:
    // Throws std::runtime_error "another hanwall is using <folder>" when another game holds the folder, or
    // naming the OS error when the lock file cannot be opened.
    explicit DataDirLock(const std::filesystem::path& folder);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    int _fd = -1;
};
