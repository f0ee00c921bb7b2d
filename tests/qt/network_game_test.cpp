// Network games between processes of their own on 127.0.0.1: a host and its
// guests (tests/net/net_player.cpp), each with scripted generals, playing
// seeded games to the end. Every machine must end with the picture the host
// has; whoever has no business in the game is turned away with words that
// say why, and the host's game goes on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/qt/network_machines.h"
#include "tests/qt/qt_app.h"

namespace velkor {
namespace {

using test::Codes;
using test::Machine;
using test::readText;
using test::waitForCodes;

// The host's picture without the host's own count of refused inputs.
std::string pictureOf(const std::string& out) {
    const auto at = out.find("refused inputs ");
    return at == std::string::npos ? out : out.substr(0, at);
}

int refusedInputs(const std::string& out) {
    const auto at = out.find("refused inputs ");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 15));
}

class NetworkGame : public ::testing::Test {
  protected:
    NetworkGame() { test::ensureQApplication(); }
    std::string path(const std::string& name) const {
        return (std::filesystem::current_path() / name).string();
    }
    std::string folderFor(const std::string& name) {
        std::filesystem::create_directories(name);
        return path(name);
    }

    Machine host(int seed, int powers, int humans, QStringList more = {}) {
        std::filesystem::remove(path("codes"));
        QStringList args{"host",
                         "--folder",
                         QString::fromStdString(folderFor("host")),
                         "--data",
                         VELKOR_DATA_DIR,
                         "--seed",
                         QString::number(seed),
                         "--powers",
                         QString::number(powers),
                         "--humans",
                         QString::number(humans),
                         "--codes",
                         QString::fromStdString(path("codes")),
                         "--out",
                         QString::fromStdString(path("host.out")),
                         "--log",
                         QString::fromStdString(path("host.log"))};
        return Machine(args + more);
    }

    QStringList guestArgs(const Codes& codes, const std::string& code, const std::string& name,
                          int seed) {
        return {"join",
                "--folder",
                QString::fromStdString(folderFor(name)),
                "--data",
                VELKOR_DATA_DIR,
                "--address",
                "127.0.0.1:" + QString::number(codes.port),
                "--code",
                QString::fromStdString(code),
                "--seed",
                QString::number(seed),
                "--out",
                QString::fromStdString(path(name + ".out"))};
    }

    test::WorkFolder folder{"network-game"};
};

TEST_F(NetworkGame, AWholeGameLooksTheSameOnEveryMachineAndOnlyTheOwnersInputsCount) {
    Machine h = host(11, 4, 3);
    const Codes codes = waitForCodes(path("codes"));
    ASSERT_EQ(codes.code.size(), 2u);
    Machine second(guestArgs(codes, codes.code.at(2), "second", 92));
    // The third general's machine clicks countries at every prompt of the
    // second general's; the host refuses each click.
    Machine third(guestArgs(codes, codes.code.at(3), "third", 93) << "--meddle");
    ASSERT_EQ(h.finish(), 0);
    EXPECT_EQ(second.finish(), 0);
    EXPECT_EQ(third.finish(), 0);
    EXPECT_NE(second.output().find("ended: \n"), std::string::npos) << second.output();
    const std::string hostOut = readText(path("host.out"));
    const std::string picture = pictureOf(hostOut);
    // A picture with a winner in the hall of fame.
    EXPECT_NE(picture.find("Hall of fame lblName01 "), std::string::npos);
    EXPECT_EQ(readText(path("second.out")), picture);
    EXPECT_EQ(readText(path("third.out")), picture);
    EXPECT_GT(refusedInputs(hostOut), 0);
}

TEST_F(NetworkGame, StrangersAreTurnedAwayWithWordsAndTheHostGoesOn) {
    Machine h = host(7, 3, 3);
    const Codes codes = waitForCodes(path("codes"));
    ASSERT_EQ(codes.code.size(), 2u);
    const std::string address = "127.0.0.1:" + std::to_string(codes.port);
    // The second general is in; the host waits for the third.
    Machine second(guestArgs(codes, codes.code.at(2), "second", 92));
    const auto endsWith = [&](const QStringList& args, const std::string& words) {
        Machine m(args);
        EXPECT_EQ(m.finish(30), 3);
        EXPECT_NE(m.output().find("ended: " + words), std::string::npos) << m.output();
    };
    QStringList wrongCode = guestArgs(codes, "0000-0000-0000-0000", "stranger", 1);
    endsWith(wrongCode, "The host did not accept the code. Check the code and the address.");
    // Several tries, to be sure that the second general's machine has
    // joined when the copy of its code comes.
    for (int i = 0; i < 50 && readText(path("host.log")).empty(); ++i) QThread::msleep(20);
    QThread::msleep(300);
    endsWith(guestArgs(codes, codes.code.at(2), "copy", 1),
             "Another machine has already joined with this code.");
    endsWith(guestArgs(codes, codes.code.at(3), "old", 1) << "--version"
                                                          << "0.9",
             "The host runs a different version of Velkor.");
    // Bytes that are no message, a message longer than a guest may send,
    // and a flood of short ones: each closes its connection.
    // A greeting in this game's version, then answers to no box asked.
    std::string flood =
        "1000000001"
        "0100"
        "0c" +
        QByteArray("network test").toHex().toStdString();
    for (int i = 0; i < 500; ++i) flood += "020000000301";  // BoxAnswer
    for (const std::string& hex : {std::string("0500000077aabbccdd"),
                                   std::string("00001000") + std::string(64, 'a'), flood}) {
        Machine raw({"raw", "--address", QString::fromStdString(address), "--code",
                     QString::fromStdString(codes.code.at(3)), "--hex",
                     QString::fromStdString(hex)});
        EXPECT_EQ(raw.finish(30), 0);
        EXPECT_NE(raw.output().find("closed"), std::string::npos) << hex.substr(0, 20);
    }
    Machine third(guestArgs(codes, codes.code.at(3), "third", 93));
    ASSERT_EQ(h.finish(), 0);
    EXPECT_EQ(second.finish(), 0);
    EXPECT_EQ(third.finish(), 0);
    const std::string picture = pictureOf(readText(path("host.out")));
    EXPECT_EQ(readText(path("second.out")), picture);
    EXPECT_EQ(readText(path("third.out")), picture);
    const std::string log = readText(path("host.log"));
    for (const char* notice :
         {"notice A machine tried to join with a wrong code.",
          "notice A second machine tried to join with Lord Hestwick's code; it was turned away.",
          "notice Ivo Drabenko's machine runs a different version of Velkor (0.9); it was "
          "turned away.",
          "notice Ivo Drabenko's machine sent a malformed message (unknown type); its "
          "connection was closed.",
          "notice Ivo Drabenko's machine sent a malformed message (too long); its connection "
          "was closed.",
          "notice Ivo Drabenko's machine sent too many messages at once; its connection was "
          "closed."})
        EXPECT_NE(log.find(notice), std::string::npos) << notice;
}

TEST_F(NetworkGame, AGuestKilledInItsTurnJoinsAgainAndTheGameEnds) {
    Machine h = host(11, 3, 2);
    const Codes codes = waitForCodes(path("codes"));
    Machine first(guestArgs(codes, codes.code.at(2), "first", 92) << "--die-after-actions"
                                                                  << "40");
    EXPECT_EQ(first.finish(), -2);  // killed
    Machine again(guestArgs(codes, codes.code.at(2), "again", 93));
    ASSERT_EQ(h.finish(), 0);
    EXPECT_EQ(again.finish(), 0);
    EXPECT_EQ(readText(path("again.out")), pictureOf(readText(path("host.out"))));
    const std::string log = readText(path("host.log"));
    EXPECT_NE(log.find("notice Lord Hestwick's connection was lost."), std::string::npos);
}

TEST_F(NetworkGame, TheComputerPlaysAGeneralWhoseMachineIsGoneWhenTheHostSaysSo) {
    Machine h = host(11, 3, 2, {"--computer-takes-over"});
    const Codes codes = waitForCodes(path("codes"));
    Machine gone(guestArgs(codes, codes.code.at(2), "gone", 92) << "--die-after-actions"
                                                                << "40");
    EXPECT_EQ(gone.finish(), -2);  // killed
    ASSERT_EQ(h.finish(), 0);
    const std::string log = readText(path("host.log"));
    EXPECT_NE(log.find("notice The computer plays Lord Hestwick from now on."), std::string::npos);
}

TEST_F(NetworkGame, AHostKilledAndResumedHostsTheGameAgainForTheSameCodes) {
    Machine first = host(11, 3, 2, {"--die-in-round", "3"});
    const Codes codes = waitForCodes(path("codes"));
    Machine lost(guestArgs(codes, codes.code.at(2), "lost", 92));
    EXPECT_EQ(first.finish(), -2);  // killed
    EXPECT_EQ(lost.finish(), 3);
    EXPECT_NE(lost.output().find("ended: The connection to the host was lost."), std::string::npos);
    // Started again in its folder, the host goes on with the unfinished game
    // and hosts it again, at the port and with the code it had.
    Machine resumed = host(11, 3, 2, {"--resume"});
    const Codes again = waitForCodes(path("codes"));
    EXPECT_EQ(again.port, codes.port);
    EXPECT_EQ(again.code, codes.code);
    Machine back(guestArgs(again, again.code.at(2), "back", 93));
    ASSERT_EQ(resumed.finish(), 0);
    EXPECT_EQ(back.finish(), 0);
    EXPECT_EQ(readText(path("back.out")), pictureOf(readText(path("host.out"))));
}

TEST_F(NetworkGame, ADamagedHostedGameFileIsKeptAsideAndTheGameGoesOnAlone) {
    Machine first = host(11, 3, 2, {"--die-in-round", "3"});
    const Codes codes = waitForCodes(path("codes"));
    Machine lost(guestArgs(codes, codes.code.at(2), "lost", 92));
    EXPECT_EQ(first.finish(), -2);  // killed
    EXPECT_EQ(lost.finish(), 3);
    std::ofstream(path("host/HOSTED.TXT")) << "VELKOR HOSTED GAME 1\nPORT 99999\n";
    Machine resumed = host(11, 3, 2, {"--resume"});
    ASSERT_EQ(resumed.finish(), 0);
    EXPECT_TRUE(std::filesystem::exists(path("host/HOSTED-damaged.TXT")));
    EXPECT_NE(readText(path("host.log"))
                  .find("The file of the hosted game HOSTED.TXT is damaged:\r\nit cannot be read "
                        "(bad port)"),
              std::string::npos);
}

}  // namespace
}  // namespace velkor
