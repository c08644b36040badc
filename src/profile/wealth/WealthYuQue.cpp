/*
 * Changes one balance through checked arithmetic or by direct load, and sends the update event
 * after the new value is stored, so a listener reads the current balance.
 */
#include "profile/wealth/WealthYuQue.h"

#include "core/events/GameEvents.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"

void WealthYuQue::AddYuQue(int yuQue) {
    _yuQue = CheckedAmount::Add(_yuQue, yuQue, "AddYuQue");
    Announce();
}

void WealthYuQue::SubYuQue(int yuQue) {
    _yuQue = CheckedAmount::Sub(_yuQue, yuQue, "SubYuQue");
    Announce();
}

void WealthYuQue::SaveLoad(int yuQue) {
    _yuQue = yuQue;
    Announce();
}

void WealthYuQue::Announce() {
    _services->SendEvent(GameEvents::P_Wealth_YuQue_Update);
}
