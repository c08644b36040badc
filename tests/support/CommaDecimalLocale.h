#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine::testing_support {

// Switches the C and C++ global locales to a decimal-comma locale while alive and restores both after.
// Active() is false when no such locale is installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8).
class CommaLocale {
public:
    CommaLocale() : _previousC(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            try {
                std::locale comma(name);
                if (!std::setlocale(LC_ALL, name))
                    continue;
                _previousCpp = std::locale::global(comma);
                _active = true;
                return;
            } catch (const std::runtime_error&) {
            }
        }
    }
    ~CommaLocale() {
        if (!_active)
            return;
        std::locale::global(_previousCpp);
        std::setlocale(LC_ALL, _previousC.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return _active; }

private:
    std::string _previousC;
    std::locale _previousCpp;
    bool _active = false;
};

// Runs a test under a decimal-comma global locale, restoring the locales however it ends; skips with a
// message when none is installed.
class CommaDecimalLocale : public testing::Test {
protected:
    void SetUp() override {
        _locale.emplace();
        if (!_locale->Active())
            GTEST_SKIP() << "no decimal-comma locale is installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    }
    void TearDown() override { _locale.reset(); }

private:
    std::optional<CommaLocale> _locale;
};

} // namespace engine::testing_support
