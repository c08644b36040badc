/*
 * Changes one balance by checked adding and subtracting or by a plain load; the update event
 * follows the assignment, so whoever reacts to it already sees the new amount.
 */
#include "profile/wealth/WealthYuanBao.h"

#include "core/events/GameEvents.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"

void WealthYuanBao::AddYuanBao(int yuanBao) {
    _yuanBao = CheckedAmount::Add(_yuanBao, yuanBao, "AddYuanBao");
    Announce();
}

void WealthYuanBao::SubYuanBao(int yuanBao) {
    _yuanBao = CheckedAmount::Sub(_yuanBao, yuanBao, "SubYuanBao");
    Announce();
}

void WealthYuanBao::SaveLoad(int yuanBao) {
    _yuanBao = yuanBao;
    Announce();
}

void WealthYuanBao::Announce() {
    _services->SendEvent(GameEvents::P_Wealth_YuanBao_Update);
}
