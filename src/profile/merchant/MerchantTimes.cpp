/*
 * Counts paid refreshes and keeps the price of the next one in step with the count, by looking it
 * up in the configured list at each change and then sending the update event.
 */
#include "profile/merchant/MerchantTimes.h"

#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "engine/util/NumberText.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"

#include <algorithm>
#include <stdexcept>
#include <string>

int MerchantTimes::PriceFor(const Config& config, int times) {
    // A count of 73 is read as 50 and a negative one as 0, so the list needs 51 elements to serve
    // every count.
    const int index = std::clamp(times, 0, kPriceSteps);
    if (index >= static_cast<int>(config.MerchantResetPrice.size()))
        throw std::out_of_range("MerchantTimes: MerchantResetPrice has no price for " +
                                engine::FormatInt(index) + " refreshes");
    return config.MerchantResetPrice[static_cast<std::size_t>(index)];
}

void MerchantTimes::SetPrice() {
    _price = PriceFor(_services->Config(), _times);
}

void MerchantTimes::AddTimes() {
    const int times = CheckedAmount::Add(_times, 1, "MerchantTimes.AddTimes");
    // The lookup can throw, so it comes before the count is stored; a failure leaves both count
    // and price as they were.
    _price = PriceFor(_services->Config(), times);
    _times = times;
    Announce();
}

void MerchantTimes::Reset() {
    _price = PriceFor(_services->Config(), 0);
    _times = 0;
    Announce();
}

void MerchantTimes::SaveLoad(int merchantTimes) {
    _price = PriceFor(_services->Config(), merchantTimes);
    _times = merchantTimes;
    Announce();
}

void MerchantTimes::Announce() {
    _services->SendEvent(GameEvents::P_MerchantTimes_Update);
}
