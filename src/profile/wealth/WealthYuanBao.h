#pragma once

class IProfileServices;

// The YuanBao balance. Never negative: adds and subtractions refuse negative amounts, overflow and a result
// below zero (see CheckedAmount); callers test the balance before they pay.
class WealthYuanBao {
public:
    explicit WealthYuanBao(IProfileServices& services) : _services(&services) {}

    int YuanBao() const { return _yuanBao; }
    void AddYuanBao(int yuanBao);
    void SubYuanBao(int yuanBao);

    // Replaces the balance from the save record (already validated) and announces it.
    void SaveLoad(int yuanBao);
    int ToDataSave() const { return _yuanBao; }

private:
    void Announce();

    IProfileServices* _services;
    int _yuanBao = 0;
};
