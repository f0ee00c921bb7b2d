// The borders through which each range of countries can be entered, per
// scenario: (outside country, inside country). The map files and these
// tables describe the same borders.
#pragma once

#include <array>
#include <span>

namespace velkor {

struct Gateway {
    int range;  // 0..5, index into continentTable
    int outside;
    int inside;
};

std::span<const Gateway> gateways(int scenario);

}  // namespace velkor
