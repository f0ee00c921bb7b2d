// What a velkor-net-player host writes as it waits for its players (its
// --codes file): the port it listens on and each remote general's join code.
// Read by whoever starts the guests: the network tests and the network
// benchmark.
#pragma once

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace velkor::test {

struct HostCodes {
    int port = 0;
    std::map<int, std::string> code;  // by general
};

// Waits until the host wrote its port and codes (a second time, when a game
// is hosted again, to a file removed before); nothing after `seconds`.
inline HostCodes waitForHostCodes(const std::string& file, double seconds = 15) {
    HostCodes codes;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (codes.code.empty()) {
        std::ifstream in(file);
        std::string word;
        while (in >> word) {
            if (word == "port") in >> codes.port;
            if (word == "code") {
                int general = 0;
                std::string text;
                in >> general >> text;
                codes.code[general] = text;
            }
        }
        if (!codes.code.empty() || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return codes;
}

}  // namespace velkor::test
