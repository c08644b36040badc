/*
 * Opens the lock file in the constructor, creating it if needed, and takes the lock without
 * waiting, so a second holder fails at once; closing the descriptor gives it up.
 */
#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

DataDirLock::DataDirLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "hanwall.lock";
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0)
        throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno before the message is chosen.
        const int error = errno;
        ::close(_fd);
        _fd = -1;
        if (error == EWOULDBLOCK)
            throw std::runtime_error("another hanwall is using " + folder.string());
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(error));
    }
}

DataDirLock::~DataDirLock() {
    if (_fd >= 0)
        ::close(_fd); // releases the lock
}
