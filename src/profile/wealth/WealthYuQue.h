#pragma once

class IProfileServices;

// The YuQue balance. Never negative: adds and subtractions refuse negative amounts, overflow and a result
// below zero (see CheckedAmount); callers test the balance before they pay.
class WealthYuQue {
public:
    explicit WealthYuQue(IProfileServices& services) : _services(&services) {}

    int YuQue() const { return _yuQue; }
    void AddYuQue(int yuQue);
    void SubYuQue(int yuQue);

    // Replaces the balance from the save record (already validated) and announces it.
    void SaveLoad(int yuQue);
    int ToDataSave() const { return _yuQue; }

private:
    void Announce();

    IProfileServices* _services;
    int _yuQue = 0;
};
