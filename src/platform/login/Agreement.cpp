/*
 * Carries out the privacy panel's three choices; opening the policy page also needs a live
 * PlatformSession, whose settings hold the address.
 */
#include "platform/login/Agreement.h"

#include "engine/app/App.h"
#include "engine/base/GameObject.h"
#include "platform/login/PlatformSession.h"

void Agreement::Agree() {
    Owner().SetActive(false);
}

void Agreement::Disagree() {
    engine::App::Of(GetEngine()).Quit();
}

void Agreement::YSZC() {
    engine::App::Of(GetEngine()).OpenUrl(PlatformSession::Current().Settings().privacyUrl);
}
