// HOSTED.TXT: which generals of the unfinished game play from other
// machines, with their join codes and the port, so that a host who resumes
// the game can host it again and the players rejoin with the codes they
// have. A short text file beside the unfinished game:
//
//   VELKOR HOSTED GAME 1
//   PORT 47291
//   SEAT 2 7K4M-Q2XD-9HPA-3RTW Lord Hestwick
//
// The reader works on bytes and gives the seats or names what is wrong.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/join_code.h"

namespace velkor {

inline constexpr const char* kHostedGameFile = "HOSTED.TXT";

struct HostedSeat {
    int general = 0;  // 1..4
    net::JoinCode code;
    std::string name;
    bool operator==(const HostedSeat&) const = default;
};

struct HostedGame {
    int port = 0;
    std::vector<HostedSeat> seats;
    bool operator==(const HostedGame&) const = default;
};

enum class HostedGameError {
    kNone,
    kTooLong,    // more bytes than four seats take
    kNotHosted,  // the first line is not ours
    kBadPort,
    kBadSeat,  // a general outside 1..4, twice, a wrong code or name
};
const char* hostedGameErrorName(HostedGameError e);

struct HostedGameRead {
    HostedGame game;
    HostedGameError error = HostedGameError::kNone;
    bool ok() const { return error == HostedGameError::kNone; }
};

HostedGameRead decodeHostedGame(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> encodeHostedGame(const HostedGame& game);

}  // namespace velkor
