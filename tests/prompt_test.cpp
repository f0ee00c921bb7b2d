// The prompt the main window names is the prompt it shows: at every input
// of whole games, the named prompt matches the captions a person reads, so
// the scripted players and the advice, which go by the name, answer what the
// person would see asked.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/program.h"
#include "files/files.h"
#include "tests/support.h"
#include "ui/scripted/computer_general.h"
#include "ui/scripted/human_bot.h"

namespace velkor {
namespace {

// How each expected text is found on screen: at the start of the heading caption, anywhere in the
// input line caption, or as the whole caption of the yes button.
enum class Shown { kHeadingStart, kLineHas, kYesButton };

// One row of the table: the wait the input must be, where its text shows, and the text itself.
struct Expected {
    WaitKind wait;
    Shown where;
    const char* text;
};

// Built once, on the first call, as a function-local static. Every prompt a scripted player or the
// advice goes by needs a row here. An input whose prompt has no row fails the game check, and
// every row must be met by some game.
const std::map<Prompt, Expected>& shownFor() {
    static const std::map<Prompt, Expected> table{
        {Prompt::kStartEditorCountry, {WaitKind::kClick, Shown::kLineHas, "you'll occupy"}},
        {Prompt::kStartEditorArmies,
         {WaitKind::kNumber, Shown::kHeadingStart, "Start Situation Editor"}},
        {Prompt::kFirstDeploymentArmies,
         {WaitKind::kNumber, Shown::kHeadingStart, "Deployment of"}},
        {Prompt::kDeploymentArmies,
         {WaitKind::kNumber, Shown::kHeadingStart, "Still to be stationed"}},
        {Prompt::kDeploymentCountry, {WaitKind::kClick, Shown::kLineHas, "one of your countries"}},
        {Prompt::kAttackQuestion, {WaitKind::kQuestion, Shown::kYesButton, "Attack !"}},
        {Prompt::kContinueAttackQuestion,
         {WaitKind::kQuestion, Shown::kYesButton, "Continue attacks !"}},
        {Prompt::kAttackSource, {WaitKind::kClick, Shown::kLineHas, "your attack starts"}},
        {Prompt::kAirborneSource,
         {WaitKind::kClick, Shown::kLineHas, "your airborne assault starts"}},
        {Prompt::kAttackTarget, {WaitKind::kClick, Shown::kLineHas, "you will attack"}},
        {Prompt::kAttackArmies,
         {WaitKind::kNumber, Shown::kHeadingStart, "Order the number of your attacking armies"}},
        {Prompt::kOccupationArmies, {WaitKind::kNumber, Shown::kHeadingStart, "Occupation of"}},
        {Prompt::kTransferQuestion, {WaitKind::kQuestion, Shown::kYesButton, "Transfer !"}},
        {Prompt::kTransferSource, {WaitKind::kClick, Shown::kLineHas, "transfer starts"}},
        {Prompt::kTransferDestination, {WaitKind::kClick, Shown::kLineHas, "destination"}},
        {Prompt::kTransferArmies,
         {WaitKind::kNumber, Shown::kHeadingStart, "Order the number of armies to transfer"}},
    };
    return table;
}

// Plays one game of humans at the mouse, the simple player's or the hard
// computer's, and checks every input asked; returns the prompts seen.
std::set<Prompt> checkPromptsOfGame(int powers, int scenario, int startSituation,
                                    std::uint32_t seed, bool computerGeneral) {
    test::PlayFolder folder;
    test::ScriptedSession t;
    GameState& g = t.g;
    // The settings store one fewer than the number of powers.
    g.settings.powersMinusOne = powers - 1;
    g.settings.scenario = scenario;
    g.settings.airborne = 1;
    g.settings.blitzkrieg = 1;
    g.settings.startSituation = startSituation;
    // Slot 0 is unused. Slots 1 to 4 are all played at the mouse, so every input of the game
    // reaches the idle hook below.
    g.settings.kind = {0, kHuman, kHuman, kHuman, kHuman};
    t.session.fixedSeed = seed;
    // Saved so that the program started below reads these settings.
    saveSettings(t.session);
    HumanBot bot(t.session, t.platform, seed);
    // The hard computer places its armies country by country, where the
    // simple player puts them all on one.
    std::optional<ComputerGeneral> general;
    if (computerGeneral) general.emplace(t.session, t.platform);
    // Keeps the hook the bot set, so the checking hook can hand each wait on to it. Without the
    // call at the end of the new hook, no input would be answered and the game would not move on.
    auto play = t.platform.whenIdle;
    std::set<Prompt> seen;
    t.platform.whenIdle = [&](WaitKind kind) {
        // Only these three waits ask for input; any other wait passes straight through to the bot.
        if (kind == WaitKind::kClick || kind == WaitKind::kNumber || kind == WaitKind::kQuestion) {
            const SpielModel& w = t.w;
            const auto entry = shownFor().find(w.prompt);
            if (entry == shownFor().end()) {
                ADD_FAILURE() << "an input without a named prompt, heading \""
                              << w.lblUeberschrift.caption << "\"";
            } else {
                const Expected& e = entry->second;
                seen.insert(w.prompt);
                EXPECT_EQ(kind, e.wait) << e.text;
                switch (e.where) {
                    case Shown::kHeadingStart:
                        // rfind from position 0 can only match at the start, so a result of 0
                        // means the heading begins with the text.
                        EXPECT_EQ(w.lblUeberschrift.caption.rfind(e.text, 0), 0u)
                            << w.lblUeberschrift.caption;
                        break;
                    case Shown::kLineHas:
                        EXPECT_NE(w.lblEingabe.caption.find(e.text), std::string::npos)
                            << w.lblEingabe.caption;
                        break;
                    case Shown::kYesButton:
                        EXPECT_EQ(w.cmdJa.caption, e.text);
                        break;
                }
            }
        }
        // Checked before the bot answers, while the captions still show the prompt being asked.
        play(kind);
    };
    // The game must end with exit code 0.
    EXPECT_EQ(runProgram(t.session), 0);
    return seen;
}

TEST(Prompts, EveryInputNamesThePromptItShows) {
    std::set<Prompt> seen;
    struct Game {
        int powers, scenario, startSituation;
        std::uint32_t seed;
        bool computerGeneral;
    };
    // Four games covering the world and Europe, two to four powers, armies placed by hand (start
    // situation 1) and dealt (2), and one game with the hard computer's placement. Together they
    // must reach every prompt in the table.
    for (const Game& game : {Game{3, kWorld, 2, 2026, false}, Game{4, kEurope, 2, 7, false},
                             Game{2, kWorld, 1, 11, false}, Game{3, kWorld, 2, 5, true}}) {
        // Failures name the seed of the game they came from.
        SCOPED_TRACE(game.seed);
        const std::set<Prompt> one = checkPromptsOfGame(
            game.powers, game.scenario, game.startSituation, game.seed, game.computerGeneral);
        seen.insert(one.begin(), one.end());
    }
    // The games meet every prompt, so none goes unchecked.
    for (const auto& [prompt, expected] : shownFor())
        EXPECT_TRUE(seen.count(prompt)) << "never asked: " << expected.text;
}

}  // namespace
}  // namespace velkor
