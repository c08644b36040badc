/*
 * Loads the window module from the program's own folder and fetches its table of functions. The
 * outcome is kept for the life of the process, so a failed load is not tried again and later
 * callers get the same reason.
 */
#include "engine/backend/WindowBackend.h"

#include <dlfcn.h>

#include <system_error>

namespace engine {
namespace {

constexpr const char* kModule = "libhanwall_window.so";

struct Loaded {
    const WindowBackend* backend = nullptr;
    std::string why;
};

Loaded LoadModule() {
    Loaded loaded;
    std::error_code error;
    // The link names the running binary, so the lookup does not depend on the working directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        loaded.why = "cannot find the program's folder: " + error.message();
        return loaded;
    }
    const std::filesystem::path module = self.parent_path() / kModule;
    // Kept loaded until exit: the window's libraries may keep threads.
    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Reading dlerror clears it, so the text is fetched once and tested for null.
        const char* text = dlerror();
        loaded.why = "cannot load " + module.string() + ": " + (text ? text : "unknown error");
        return loaded;
    }
    auto entry = reinterpret_cast<const WindowBackend* (*)()>(dlsym(library, "HanwallWindowBackend"));
    if (!entry) {
        loaded.why = module.string() + " has no window backend";
        return loaded;
    }
    loaded.backend = entry();
    return loaded;
}

} // namespace

const WindowBackend* WindowBackend::Load(std::string& why) {
    static const Loaded loaded = LoadModule(); // once, thread-safe
    if (!loaded.backend)
        why = loaded.why;
    return loaded.backend;
}

} // namespace engine
