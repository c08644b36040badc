/*
 * Reads whole files and replaces them so that a reader of the target name meets the old text or
 * the new, not a mixture. A write goes to a temporary beside the target, then the old file may be
 * given a second name as backup, and one rename puts the new text in place. Small guard objects
 * close descriptors and remove temporaries on every exit, including exceptions thrown by the hook.
 * Low-level steps return an errno with the name of the failed action, which the public write turns
 * into a FileError.
 */
#include "engine/files/DiskFileStore.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string OsError(int error) {
    return std::strerror(error);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    // Appends to the file name itself: "save" becomes "save.tmp", where the / operator would give
    // "save/.tmp".
    result += suffix;
    return result;
}

// Closes a descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0)
            ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    // Closes early so the caller can see the result. Clearing the number stops the destructor from
    // closing it again, when it might already belong to another open file.
    int Close() {
        const int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// Removes a temporary file unless the write got past it.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(std::filesystem::path path) : _path(std::move(path)) {}
    ~RemoveUnlessKept() {
        if (!_kept)
            ::unlink(_path.c_str());
    }
    RemoveUnlessKept(const RemoveUnlessKept&) = delete;
    RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
    void Keep() { _kept = true; }

private:
    std::filesystem::path _path;
    bool _kept = false;
};

[[noreturn]] void Fail(const std::filesystem::path& target, std::string_view action,
                       const std::filesystem::path& file, int error) {
    throw FileError("cannot write " + target.string() + ": " + std::string(action) + " " + file.string() +
                    ": " + OsError(error));
}

// Writes all of `text` to a new file at `path` and fsyncs it; returns 0 or the errno, with `action` set.
int WriteWholeFile(const std::filesystem::path& path, std::string_view text, std::string& action,
                   unsigned mode = 0644) {
    action = "open";
    // Truncation empties a leftover temporary, and O_NOFOLLOW makes the open fail if a symbolic
    // link sits at that name.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                 static_cast<mode_t>(mode)));
    if (fd.Get() < 0)
        return errno;
    action = "chmod";
    // The mode given to open is reduced by the umask: 0644 under 077 would end up as 0600.
    if (::fchmod(fd.Get(), static_cast<mode_t>(mode)) != 0) // also when an old temporary was reused
        return errno;
    action = "write";
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 4 of 10 bytes go out, the next round starts
        // at offset 4 and asks for 6.
        const ssize_t n = ::write(fd.Get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    action = "fsync";
    if (::fsync(fd.Get()) != 0)
        return errno;
    action = "close";
    // Closed by hand because some file systems report a failed write only here.
    if (fd.Close() != 0)
        return errno;
    return 0;
}

// Makes "<name>.bak" hold the current file: a hard link where the file system allows, else a copy.
void KeepBackup(const std::filesystem::path& target) {
    const auto backup = WithSuffix(target, ".bak");
    // link cannot replace an existing name but rename can, so the new backup is staged first and
    // the previous one stays until the swap.
    const auto staging = WithSuffix(target, ".bak.tmp");
    ::unlink(staging.c_str());
    RemoveUnlessKept cleanup(staging);
    std::string problem;
    // The link shares the old file's data. The later rename moves only the target's name to the
    // new file, so the backup keeps the old text.
    if (::link(target.c_str(), staging.c_str()) != 0) {
        const ReadTextResult current = ReadWholeFile(target);
        std::string action;
        if (!current.text) {
            problem = current.error;
        } else if (const int error = WriteWholeFile(staging, *current.text, action); error != 0) {
            problem = action + " " + staging.string() + ": " + OsError(error);
        }
    }
    if (problem.empty() && ::rename(staging.c_str(), backup.c_str()) != 0)
        problem = "rename to " + backup.string() + ": " + OsError(errno);
    if (problem.empty()) {
        cleanup.Keep();
        return;
    }
    // The new text is still written: a missing backup must not cost the player the save itself.
    Log::Warning("no backup of " + target.string() + ": " + problem);
}

} // namespace

ReadTextResult ReadWholeFile(const std::filesystem::path& path) {
    ReadTextResult result;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Saved at once, since building the message could change errno.
        const int error = errno;
        // Lets a caller tell an absent file from one that exists but cannot be read.
        result.missing = error == ENOENT;
        result.error = "cannot read " + path.string() + ": " + OsError(error);
        return result;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.error = "cannot read " + path.string() + ": " + OsError(errno);
            return result;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // An empty file yields an empty string here, while a failed read leaves the text unset.
    result.text = std::move(text);
    return result;
}

ReadTextResult DiskFileStore::ReadText(const std::filesystem::path& path) {
    return ReadWholeFile(path);
}

void DiskFileStore::WriteTextAtomic(const std::filesystem::path& path, std::string_view text) {
    WriteTextAtomic(path, text, AtomicWriteOptions{});
}

void DiskFileStore::WriteTextAtomic(const std::filesystem::path& path, std::string_view text,
                                    const AtomicWriteOptions& options) {
    const auto temporary = WithSuffix(path, ".tmp");
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (_hook)
        _hook(WriteStep::BeforeWrite, path);
    // From here on, a failed step or a throwing hook removes the temporary and leaves the target
    // as it was, until the rename succeeds.
    RemoveUnlessKept cleanup(temporary);
    std::string action;
    if (const int error = WriteWholeFile(temporary, text, action, options.mode); error != 0)
        Fail(path, action, temporary, error);
    if (_hook)
        _hook(WriteStep::AfterWrite, path);

    // On a first save stat fails, so there is nothing to back up.
    struct stat info {};
    if (options.keepBackup && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        KeepBackup(path);

    if (_hook)
        _hook(WriteStep::BeforeRename, path);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        Fail(path, "rename", temporary, errno);
    cleanup.Keep();

    // The rename is an entry in the folder, so the folder needs its own fsync to survive a power
    // loss. A failure from here on throws although the new text is already in place.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        Fail(path, "open folder", folder, errno);
    if (::fsync(dir.Get()) != 0)
        Fail(path, "fsync folder", folder, errno);
}

} // namespace engine
