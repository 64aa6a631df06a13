#pragma once
// The random source of the game server's table rules: one seed, one sequence, so a test fixes
// the seed and the draws repeat.
//
//   devserver::RandomSource random(7);
//   double r = random.real();                    // [0, 1)
//   int64_t n = random.between(1, 10);           // 1 to 10, each equally likely
//   const auto& id = random.RandomSelect(ids);   // one position of the list, each equally likely
#include <cstdint>
#include <random>
#include <vector>

namespace devserver {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : engine_(seed) {}

    double real() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    int64_t between(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(engine_); }
    // One of the values; a value listed twice is twice as likely. The list is never empty.
    template <typename T> const T& RandomSelect(const std::vector<T>& values) {
        return values[size_t(between(0, int64_t(values.size()) - 1))];
    }

private:
    std::mt19937_64 engine_;
};

} // namespace devserver
