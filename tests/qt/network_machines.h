// The machines of the network tests: processes of velkor-net-player
// (tests/net/net_player.cpp), a host or a guest each, and the port and codes
// a host writes as it waits for its players.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QThread>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/net/host_codes.h"

namespace velkor::test {

inline std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One machine: a process of velkor-net-player. Killed if the test ends
// before it does.
class Machine {
  public:
    explicit Machine(const QStringList& args) {
        process_.setProgram(QStringLiteral(VELKOR_NET_PLAYER));
        process_.setArguments(args);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        EXPECT_TRUE(process_.waitForStarted(5000));
    }
    ~Machine() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Waits for the end; returns the exit status, -1 when it had to be killed.
    int finish(int seconds = 120) {
        // A process whose end the event loop has seen already is not waited for.
        if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(seconds * 1000)) {
            process_.kill();
            process_.waitForFinished(5000);
            return -1;
        }
        output_ += process_.readAllStandardOutput().toStdString();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -2;
    }
    const std::string& output() const { return output_; }

  private:
    QProcess process_;
    std::string output_;
};

using Codes = HostCodes;

inline Codes waitForCodes(const std::string& file) {
    return waitForHostCodes(file);
}

}  // namespace velkor::test
