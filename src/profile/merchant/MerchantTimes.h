#pragma once

class IProfileServices;
struct Config;

// Paid merchant refreshes made today and the YuQue price of the next one.
class MerchantTimes {
public:
    static constexpr int kPriceSteps = 50; // from this many refreshes on, the price stays at this element

    explicit MerchantTimes(IProfileServices& services) : _services(&services) {}

    int Times() const { return _times; }
    int price() const { return _price; }

    void AddTimes(); // one more paid refresh, new price; "P_MerchantTimes_Update"
    void Reset();    // no paid refresh today, new price; same event
    void SetPrice(); // price := MerchantResetPrice[min(Times, 50)]
    // MerchantResetPrice[min(times, 50)]; throws std::out_of_range when the list is too short.
    static int PriceFor(const Config& config, int times);

    void SaveLoad(int merchantTimes); // Times := value, new price, announced
    int ToDataSave() const { return _times; }

private:
    void Announce();

    IProfileServices* _services;
    int _times = 0;
    int _price = 0;
};
