#pragma once
// The 52 melee effect ids, in the order of the member tables (walk-in strikes, those with a focus,
// a row or the camp point, the melee approaches, the focused melee effects).
#include <cstdint>
#include <vector>

namespace skilleffecttest {

inline const std::vector<int64_t>& meleeEffectIds() {
    static const std::vector<int64_t> ids = {
        20002, 20003, 20058, 20060, 20063, 20064, 20068, 20069, 20072, 20073, 20075, 20076, 20080,
        20084, 20088, 20014, 20034, 20035, 20042, 20047, 20052, 20053, 20081, 20089, 20029, 20025,
        20026, 20085, 20056, 20057, 20032, 20033, 20045, 20046, 20043, 20044, 20082, 20090, 20074,
        20065, 20070, 20071, 20005, 20066, 20077, 20010, 20038, 20028, 20018, 20036, 20055, 20083};
    return ids;
}

} // namespace skilleffecttest
