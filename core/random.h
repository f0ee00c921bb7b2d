// The game's one source of chance. Every random choice draws a whole number
// 0..k and draws again while the value is 0 or otherwise unusable.
#pragma once

#include <cstdint>
#include <random>

namespace velkor {

class Random {
  public:
    void seed(std::uint32_t s) { engine_.seed(s); }

    // Uniform whole number 0..k (k >= 0), free of modulo bias.
    int upTo(int k) {
        const std::uint32_t range = static_cast<std::uint32_t>(k) + 1;
        const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range + 1) % range;
        std::uint32_t v;
        do v = static_cast<std::uint32_t>(engine_());
        while (v > limit);
        return static_cast<int>(v % range);
    }

    // 1..k, drawn as 0..k again while it is 0.
    int oneTo(int k) {
        int v;
        do v = upTo(k);
        while (v == 0);
        return v;
    }

  private:
    std::mt19937 engine_{1};
};

}  // namespace velkor
