// One run of the program: the game state, the window models, and the
// platform and chance they work with.
#pragma once

#include <cstdint>
#include <optional>

#include "core/game_state.h"
#include "core/random.h"
#include "ui/input_gate.h"
#include "ui/platform.h"
#include "ui/spiel_model.h"
#include "ui/windows.h"

namespace velkor {

// Menu commands and the close box are only recorded by the window handlers;
// our own pump runs them once the toolkit has returned control.
enum class PendingCommand {
    kNone,
    kCloseBox,
    kNeuesSpiel,
    kSpielSpeichern,
    kGesSpieleLaden,
    kGesSpieleLoeschen,
    kProgrammEnde,
    kAufzchngAn,
    kAufzchngZeigen,
    kAufzchngLoeschen,
    kZeigeHighscore,
    kLoescheHighscore,
    kZeigeSpielstand,
    kZeigeKarten,
    kZeigeVerlauf,
    kAdvice,
    kSound,
    kBlitzkrieg,
    kDocVelkor,
    kInfoVelkor,
    kHostNetworkGame,
    kJoinNetworkGame,
};

// Play with generals at other machines, where the program offers it: the
// host's part around each game, and games joined at another host.
struct NetworkPlay {
    virtual ~NetworkPlay() = default;
    // The next game is hosted for generals at other machines.
    virtual void hostNextGame(Session&) = 0;
    // Asks for a host's address and a code; when given, the game here ends
    // and the next one is played at that host.
    virtual void askToJoin(Session&) = 0;
    // After the configuration dialog of every game.
    virtual void configured(Session&) = 0;
    // After every game, however it ended.
    virtual void ended(Session&) = 0;
    // Plays the game joined at another host, when one was asked for, in
    // place of a game here; false when none was.
    virtual bool playJoinedGame(Session&) = 0;
};

// Thrown from our own pump, never through toolkit frames, to end the running
// game: back to the top of Main for a new game, or out of the program.
struct GameEnded {
    bool quitProgram = false;
    int exitStatus = 0;
};

// The decisions a computer player takes: its deployment (with the first
// attack), each further attack, and its transfer.
enum class ComputerDecision { kDeploy, kNextAttack, kTransfer };

// Watches a game from outside (the simulator, tests). It may end the game by
// throwing GameEnded.
struct GameObserver {
    virtual ~GameObserver() = default;
    virtual void battleFought(Session&) {}
    virtual void roundEnded(Session&) {}
    // Around every decision of a computer player: the position it decides
    // on, and the same state once it has decided.
    virtual void computerDeciding(Session&, ComputerDecision) {}
    virtual void computerDecided(Session&, ComputerDecision) {}
};

struct Session {
    Session(Platform& p) : platform(p) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    GameState g;
    Windows w;
    Platform& platform;
    Random random;
    // Set for reproducible games: Main seeds with it instead of the time.
    std::optional<std::uint32_t> fixedSeed;
    GameObserver* observer = nullptr;
    // The unfinished game is written as every round begins. A folder that
    // goes when the run ends (the simulator's own) will see no next start
    // to offer it, and is spared the write.
    bool keepUnfinishedGame = true;
    // The human seats' turns are played by the computer's own code, while
    // every power still takes them for persons (the advisor's look-ahead).
    bool humansPlayedByComputer = false;
    PendingCommand pending = PendingCommand::kNone;
    // The input the game waits for while it waits for one (the advice reads
    // which prompt is open).
    std::optional<WaitKind> waitingFor;
    // Look-ahead games per piece of advice; 0 keeps the advisor's default.
    int advicePlayouts = 0;
    // Nesting depth of menu actions run from the pump; a command chosen while
    // another one runs waits for it.
    int commandDepth = 0;
    // In a network game: where a person's input goes (ui/input_gate.h).
    InputGate* inputGate = nullptr;
    // Where the program plays over the network; none, and the menu's
    // network commands stay disabled.
    NetworkPlay* network = nullptr;
};

}  // namespace velkor
