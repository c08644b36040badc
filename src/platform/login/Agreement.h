#pragma once

#include "engine/base/Component.h"

#include <string>

// The privacy-agreement panel's three buttons.
class Agreement final : public engine::Component {
public:
    // Hides the panel; the login runs without it.
    void Agree();
    // Quits at once.
    void Disagree();
    // Opens the privacy-policy page in the system's browser.
    void YSZC();

    std::string TypeName() const override { return "Agreement"; }
};
