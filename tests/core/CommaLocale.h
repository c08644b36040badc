#pragma once

#include <clocale>
#include <locale>
#include <stdexcept>

namespace testing_core {

// Restores the process locale when a test changed it.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                try {
                    _previous = std::locale::global(std::locale(name));
                    _active = true;
                    return;
                } catch (const std::runtime_error&) {
                    std::setlocale(LC_ALL, "C");
                }
            }
        }
    }
    ~CommaLocale() {
        if (_active) {
            std::locale::global(_previous);
            std::setlocale(LC_ALL, "C");
        }
    }
    bool Active() const { return _active; }

private:
    std::locale _previous;
    bool _active = false;
};

} // namespace testing_core
