/*
 * Imitates an atomic file write on a map from path to text, with failures switched on by the test.
 * Injected failures are looked at first, in reads and writes alike.
 */
#include "engine/files/MemoryFileStore.h"

namespace engine {
namespace {

const char* StepName(WriteStep step) {
    switch (step) {
    case WriteStep::BeforeWrite:
        return "before the write";
    case WriteStep::AfterWrite:
        return "after the write";
    case WriteStep::BeforeRename:
        return "before the rename";
    }
    return "?";
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

} // namespace

ReadTextResult MemoryFileStore::ReadText(const std::filesystem::path& path) {
    ReadTextResult result;
    // Comes before the lookup, so a path set to fail gives an error without `missing`, even when
    // it is not stored.
    if (_unreadable && *_unreadable == path) {
        result.error = "cannot read " + path.string() + ": Input/output error";
        return result;
    }
    const auto found = _files.find(path);
    if (found == _files.end()) {
        result.missing = true;
        result.error = "cannot read " + path.string() + ": No such file or directory";
        return result;
    }
    result.text = found->second;
    return result;
}

void MemoryFileStore::WriteTextAtomic(const std::filesystem::path& path, std::string_view text) {
    if (_failAt) {
        if (*_failAt != WriteStep::BeforeWrite)
            _files[WithSuffix(path, ".tmp")] = std::string(text);
        throw FileError("cannot write " + path.string() + ": injected failure " + StepName(*_failAt));
    }
    // The old text is saved before the entry is overwritten; a first write has nothing to save and
    // makes no ".bak".
    if (const auto found = _files.find(path); found != _files.end())
        _files[WithSuffix(path, ".bak")] = found->second;
    _files[path] = std::string(text);
    // Removes what an earlier failed write left behind.
    _files.erase(WithSuffix(path, ".tmp"));
    ++_writes;
}

} // namespace engine
