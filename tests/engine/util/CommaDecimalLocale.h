#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace engine::testing_support {

// Runs a test under the de_DE.UTF-8 global locale (decimal comma), restoring the locales however it ends.
// Skips with a message when the locale is not installed.
class CommaDecimalLocale : public testing::Test {
protected:
    void SetUp() override {
        _previousC = std::setlocale(LC_ALL, nullptr);
        try {
            _previousCpp = std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
        }
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        _active = true;
    }
    void TearDown() override {
        if (!_active)
            return;
        std::locale::global(_previousCpp);
        std::setlocale(LC_ALL, _previousC.c_str());
    }

private:
    std::string _previousC;
    std::locale _previousCpp;
    bool _active = false;
};

} // namespace engine::testing_support
