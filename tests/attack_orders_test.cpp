// The attack question, the human's orders with every refusal, and the
// airborne-assault dialog in its three forms.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "tests/support.h"

namespace velkor {
namespace {

// Title of the human's airborne dialog. The dialog's label and button lines in the log are found
// by this prefix, so it must match the title the game shows, down to the space before the
// exclamation mark.
const std::string kHumanTitle = "Only an airborne assault possible !";
// Dialog texts and error messages break their lines with CR LF, and lines() builds the expected
// texts the same way.
const std::string kCrLf = "\r\n";

// World: Alice (player 1) holds North America, 10 Venezuela and 12 Brazil;
// Bob (player 2) holds the rest. Only Ontario (5), inside her territory,
// and Brazil have armies to attack with.
struct AttackOrders : test::BoardFixture {
    // Each test starts with two powers and Alice to move. Ontario holds 4 armies and Brazil 2.
    // Countries given no armies here have one, which is why Peru, Siberia and China defend with 1.
    void SetUp() override {
        BoardFixture::SetUp();
        g.settings.name = {"", "Alice", "Bob", "Carl", "Dora"};
        g.settings.kind = {0, kHuman, kComputer, kComputer, kComputer};
        // The count is stored minus one, so 1 means two powers, Alice and Bob.
        g.settings.powersMinusOne = 1;
        // The airborne option is on by default. Tests that need it off set it to 0 before acting.
        g.settings.airborne = 1;
        // Bob first gets every country, then Alice's eleven are written over him.
        std::array<int, 43> owners{};
        owners.fill(2);
        for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) owners[c] = 1;
        setOwners(owners);
        g.armyTable[2][5] = 4;
        g.armyTable[2][12] = 2;
        g.currentPlayer = 1;
        g.currentKind = kHuman;
        // Setting up may already log something. Several tests compare the whole log, or expect it
        // to be empty, so it starts clean.
        p.log.clear();
    }

    // Only Ontario can attack, and only from the air.
    void keepBrazilFromAttacking() { g.armyTable[2][12] = 1; }

    // Gives the label texts logged for dialogs with this title. The computer's notice uses the
    // title "Airborne assault !" instead of the default.
    std::vector<std::string> dialogTexts(const std::string& title = kHumanTitle) {
        return test::linesStartingWith(p.log, title + ".lblText: ");
    }
    // Gives every error box logged so far, in the order they were shown.
    std::vector<std::string> errorBoxes() {
        return test::linesStartingWith(p.log, "msgbox Error: ");
    }
};

// A dialog text, line by line.
std::string lines(std::initializer_list<std::string> parts) {
    // Parts are joined with CR LF and no separator goes before the first. An empty part becomes a
    // blank line, so lines({"a", "", "b"}) gives "a", CR LF, CR LF, "b".
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : kCrLf) + part;
    return text;
}

// askAttack shows four texts, chosen by whether an attack is possible and by whether it is the
// first question or a follow-up.
TEST_F(AttackOrders, QuestionAndNoticeInBothForms) {
    struct Case {
        int attackPossible;
        int followUp;
        bool answerYes;
        std::vector<std::string> shown;
        int chosen;
    };
    // When an attack is possible, a yes/no question comes with two buttons. When none is possible,
    // only a heading is shown as a notice. The chosen value is 1 only for a Yes.
    const Case cases[] = {
        {1,
         0,
         true,
         {"lblUeberschrift: Decide, if you will attack !", "cmdJa: Attack !",
          "cmdNein: No attacks !"},
         1},
        {1,
         1,
         false,
         {"lblUeberschrift: Will you continue your attacks ?", "cmdJa: Continue attacks !",
          "cmdNein: Stop attacks !"},
         0},
        {0, 0, false, {"lblUeberschrift: No possibilities to attack !"}, 0},
        {0,
         1,
         false,
         {"lblUeberschrift: At the moment no possibilities to continue your attack !"},
         0},
    };
    for (const Case& c : cases) {
        p.log.clear();
        g.attackPossible = c.attackPossible;
        // attackChosen is preset to 1, so the notice and the No cases prove the call sets it to 0
        // rather than leaving it.
        g.attackChosen = 1;
        // The question waits for Yes or No, and the notice waits for OK.
        if (c.attackPossible)
            p.answer(c.answerYes);
        else
            p.pressOk();
        askAttack(s, c.followUp);
        EXPECT_EQ(p.log, c.shown);
        EXPECT_EQ(g.attackChosen, c.chosen);
        // The stored answer is cleared again after each question.
        EXPECT_EQ(g.yesNoAnswer, 0);
        EXPECT_EQ(t.w.lblUeberschrift.left, kHeadingLeftMargin);
        // After answering, the heading and all three buttons are hidden again.
        for (const Control* control :
             {&t.w.lblUeberschrift, &t.w.cmdJa, &t.w.cmdNein, &t.w.cmdWeiter})
            EXPECT_FALSE(control->visible);
    }
    // An hour without an answer is no attack.
    g.attackPossible = 1;
    // The scripted platform lets the clock run on with no answer given. The question then ends as
    // a refusal.
    p.letTimePass = true;
    askAttack(s, 0);
    EXPECT_EQ(g.attackChosen, 0);
}

TEST_F(AttackOrders, ArmiesWithoutDirectOpponentsGetTheAirborneDialog) {
    // This first line names the reason and is shared by the offer text and the information text.
    const std::string first = "Your attack armies do not have direct opponents !";
    const std::string offer = lines(
        {first, "", "But: each general can order three airborne assaults",
         "in total during one game.", "Your contingent is at the moment 3 of such operations,",
         "Alice.", "", "Decide, if you will order an airborne assault !"});
    // Builds the information text. The arguments x and y are the two lines that say why no assault
    // can be ordered.
    auto information = [&](const std::string& x, const std::string& y) {
        return lines({first, "", "Each general can order three airborne assaults", x, y, "",
                      "Check the quality of your general staff officers,", "Alice !"});
    };
    // option goes into settings.airborne and contingent into airborneLeft before the check. chosen
    // and contingentAfter are the expected airborneChosen and airborneLeft afterwards.
    struct Case {
        const char* what;
        int option, contingent;
        const char* button;  // nullptr: no dialog
        std::string text;
        int chosen, contingentAfter;
    };
    // Only an accepted offer lowers the contingent, from 3 to 2. With the option off or the
    // contingent at zero, the information replaces the offer, and its OK only closes it.
    const Case cases[] = {
        {"offer accepted", 1, 3, "cmdOK", offer, 1, 2},
        {"offer declined", 1, 3, "cmdLLNein", offer, 0, 3},
        {"option off", 0, 3, "cmdOK",
         information("in total during one game indeed, but the option",
                     "airborne assaults is not active."),
         0, 3},
        {"contingent used up", 1, 0, "cmdOK",
         information("in total during one game indeed, but your", "contingent is zero."), 0, 0},
    };
    // Brazil is left with one army, so Ontario is the only start, and none of its neighbours is an
    // enemy, which leads to the airborne path.
    keepBrazilFromAttacking();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.log.clear();
        p.beeps = 0;
        g.settings.airborne = c.option;
        g.airborneLeft[1] = static_cast<std::uint8_t>(c.contingent);
        p.pressDialogButton(kHumanTitle, c.button);
        checkAttackOptions(s);
        // Even an accepted assault leaves attackPossible at 0. The choice is kept in
        // airborneChosen.
        EXPECT_EQ(g.attackPossible, 0);
        EXPECT_EQ(g.airborneChosen, c.chosen);
        EXPECT_EQ(g.airborneLeft[1], c.contingentAfter);
        EXPECT_EQ(dialogTexts(), std::vector<std::string>{kHumanTitle + ".lblText: " + c.text});
        // All four forms beep exactly once.
        EXPECT_EQ(p.beeps, 1);
        EXPECT_EQ(g.yesNoAnswer, 0);
        EXPECT_TRUE(p.openWindows.size() == 1) << "the dialog is closed again";
    }
    // The offer's buttons, as the player sees them.
    p.log.clear();
    // With one assault left and the offer declined, only the button captions are checked here.
    g.settings.airborne = 1;
    g.airborneLeft[1] = 1;
    p.pressDialogButton(kHumanTitle, "cmdLLNein");
    checkAttackOptions(s);
    EXPECT_EQ(test::linesStartingWith(p.log, kHumanTitle + ".cmd"),
              (std::vector<std::string>{kHumanTitle + ".cmdOK: Airborne assault !",
                                        kHumanTitle + ".cmdLLNein: No airborne assault !"}));
}

// Brazil has two armies next to Bob's Peru, so an ordinary attack is possible and no dialog is
// needed.
TEST_F(AttackOrders, OrdinaryOrNoPossibilitiesShowNoDialog) {
    checkAttackOptions(s);  // Brazil borders Peru
    EXPECT_EQ(g.attackPossible, 1);
    for (int c : {5, 12}) g.armyTable[2][c] = 1;
    checkAttackOptions(s);  // nothing with two armies
    EXPECT_EQ(g.attackPossible, 0);
    EXPECT_EQ(g.airborneChosen, 0);
    EXPECT_EQ(p.beeps, 0);
    // Neither call logs anything or beeps.
    EXPECT_TRUE(p.log.empty());
}

// The clicks are refused in turn. Peru is Bob's, and Venezuela has one army. After Brazil is
// accepted as the start, a second Brazil click and a Venezuela click are refused. Siberia is not a
// neighbour, and OK closes its information. Peru is then taken as the target. The number "2" is
// refused and "1" is accepted.
TEST_F(AttackOrders, WrongClicksAreRefusedWithTheirMessages) {
    // With the option off, the far target Siberia brings only the information, not an offer.
    g.settings.airborne = 0;
    p.clickCountry(11)     // Peru, Bob's
        .clickCountry(10)  // Venezuela, one army
        .clickCountry(12)  // Brazil: taken
        .clickCountry(12)
        .clickCountry(10)
        .clickCountry(30)  // Siberia, far away
        .pressDialogButton(kHumanTitle, "cmdOK")
        .clickCountry(11)
        .typeNumber("2")
        .typeNumber("1");
    orderAttack(s);
    // The error boxes follow the order of the wrong clicks. Brazil's two armies allow at most one
    // attacker.
    EXPECT_EQ(errorBoxes(), (std::vector<std::string>{
                                "msgbox Error: Peru is no part of your empire !",
                                "msgbox Error: In Venezuela the minimum is two armies" + kCrLf +
                                    "to start an attack here !",
                                "msgbox Error: In Brazil you will start your attack !",
                                "msgbox Error: Venezuela is already part of your empire !",
                                "msgbox Error: Maximum 1 army !",
                            }));
    EXPECT_EQ(dialogTexts(),
              std::vector<std::string>{
                  kHumanTitle + ".lblText: " +
                  lines({"Brazil doesn't border directly to Siberia !", "",
                         "Each general can order three airborne assaults",
                         "in total during one game indeed, but the option",
                         "airborne assaults is not active.", "",
                         "Check the quality of your general staff officers,", "Alice !"})});
    // The heading and the prompt change after each accepted step: start, target, then number.
    EXPECT_EQ(test::linesStartingWith(p.log, "lbl"),
              (std::vector<std::string>{
                  "lblUeberschrift: Attack",
                  "lblEingabe:  Please click the country where your attack starts ! ",
                  "lblUeberschrift: Attack from Brazil",
                  "lblEingabe:  Please click the country you will attack !",
                  "lblUeberschrift: Order the number of your attacking armies !",
                  "lblEingabe: Please enter number !",
              }));
    EXPECT_EQ(g.attackFrom, 12);
    EXPECT_EQ(g.attackTo, 11);
    EXPECT_EQ(g.attackArmies, 1);
    // These are the armies standing on Brazil and on Peru, not the number ordered.
    EXPECT_EQ(g.attackerArmies, 2);
    EXPECT_EQ(g.defenderArmies, 1);
    EXPECT_EQ(g.airborneAttack, 0);
    // The order stays on screen for the battle.
    EXPECT_EQ(t.w.lblUeberschrift.caption, "Attack from Brazil to Peru");
    EXPECT_EQ(t.w.lblUeberschrift.foreColor, colour::red);
    EXPECT_EQ(t.w.lblUeberschrift.left, kHeadingLeftMargin);
    EXPECT_TRUE(t.w.lblUeberschrift.visible);
    // The number of armies is spelled in the singular for 1.
    EXPECT_EQ(t.w.lblEingabe.caption, " with 1 army vs. 1 army ! ");
    EXPECT_TRUE(t.w.lblEingabe.visible);
    // The number box is hidden once a number has been accepted.
    EXPECT_FALSE(t.w.ZahlArmeen.visible);
}

// The offer quotes the current contingent. Accepting it lowers the contingent by one, while
// declining leaves the player to click Peru as the target instead.
TEST_F(AttackOrders, AirborneOfferForAFarTargetShowsTheContingentsLastDigit) {
    struct Case {
        int contingent;
        bool accept;
    };
    for (const Case c : {Case{3, true}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.contingent);
        p.log.clear();
        g.airborneLeft[1] = static_cast<std::uint8_t>(c.contingent);
        // With four armies on Brazil, up to three may attack, so "3" is accepted in every case.
        g.armyTable[2][12] = 4;
        p.clickCountry(12).clickCountry(30).pressDialogButton(kHumanTitle,
                                                              c.accept ? "cmdOK" : "cmdLLNein");
        if (!c.accept) p.clickCountry(11);
        p.typeNumber("3");
        orderAttack(s);
        const std::string digit = std::to_string(c.contingent);
        EXPECT_EQ(dialogTexts(),
                  std::vector<std::string>{
                      kHumanTitle + ".lblText: " +
                      lines({"Brazil doesn't border directly to Siberia !", "",
                             "But: each general can order three airborne assaults",
                             "in total during one game.",
                             "Your contingent is at the moment " + digit + " of such operations,",
                             "Alice.", "", "Decide, if you will order an airborne assault !"})});
        EXPECT_EQ(g.attackTo, c.accept ? 30 : 11);
        EXPECT_EQ(g.airborneAttack, c.accept ? 1 : 0);
        EXPECT_EQ(g.airborneLeft[1], c.contingent - (c.accept ? 1 : 0));
        g.airborneAttack = 0;  // the battle clears it
    }
    // After the last one, a far target only gets the information.
    p.log.clear();
    // With no assaults left, the far target gets the information, then OK and a click on Peru.
    g.airborneLeft[1] = 0;
    p.clickCountry(12).clickCountry(30).pressDialogButton(kHumanTitle, "cmdOK").clickCountry(11);
    p.typeNumber("1");
    orderAttack(s);
    ASSERT_EQ(dialogTexts().size(), 1u);
    EXPECT_NE(dialogTexts()[0].find("in total during one game indeed, but your" + kCrLf +
                                    "contingent is zero."),
              std::string::npos);
    EXPECT_EQ(g.attackTo, 11);
}

// An inland start brings the offer at once with the "enemy country" wording. After accepting, any
// country may be the target.
TEST_F(AttackOrders, InlandCountryMayStartAnAirborneAssault) {
    keepBrazilFromAttacking();
    // Two assaults are left, so one remains after this one.
    g.airborneLeft[1] = 2;
    p.clickCountry(5)  // Ontario: every neighbour is Alice's
        .pressDialogButton(kHumanTitle, "cmdOK")
        .clickCountry(36)  // China, anywhere
        .typeNumber("3");
    orderAttack(s);
    ASSERT_EQ(dialogTexts().size(), 1u) << "one offer only";
    EXPECT_EQ(dialogTexts()[0].substr(0, dialogTexts()[0].find(kCrLf)),
              kHumanTitle + ".lblText: Ontario doesn't border directly to an enemy country !");
    EXPECT_EQ(g.attackFrom, 5);
    EXPECT_EQ(g.attackTo, 36);
    EXPECT_EQ(g.airborneAttack, 1);
    EXPECT_EQ(g.airborneLeft[1], 1);
    EXPECT_EQ(t.w.lblEingabe.caption, " with 3 armies vs. 1 army ! ");
}

// An assault accepted during checkAttackOptions changes the prompt to airborne wording. The order
// then asks nothing more and does not lower the contingent again.
TEST_F(AttackOrders, AssaultAcceptedBeforeTheOrderNeedsNoSecondOffer) {
    keepBrazilFromAttacking();
    p.pressDialogButton(kHumanTitle, "cmdOK");
    checkAttackOptions(s);
    ASSERT_EQ(g.airborneChosen, 1);
    p.log.clear();
    p.clickCountry(5).clickCountry(30).typeNumber("2");
    orderAttack(s);
    EXPECT_EQ(test::linesStartingWith(p.log, "lblEingabe").front(),
              "lblEingabe:  Please click the country where your airborne assault starts ! ");
    EXPECT_TRUE(dialogTexts().empty());
    // The single beep comes from the earlier offer, and the order adds none.
    EXPECT_EQ(p.beeps, 1);
    EXPECT_EQ(g.airborneLeft[1], 2) << "lowered once, when the offer was accepted";
    EXPECT_EQ(g.airborneAttack, 1);
    EXPECT_EQ(g.attackTo, 30);
}

// The computer's order is shown in red with both army counts. An airborne attack is announced in a
// notice without buttons.
TEST_F(AttackOrders, ComputerAttackIsShownAndItsAirborneAssaultAnnounced) {
    struct Case {
        int level;
        int airborne;
        int contingentAfter;
    };
    // At easy and medium levels the airborne attack lowers Bob's contingent from 3 to 2, while at
    // hard level it stays 3. Without an airborne attack it always stays 3.
    const Case cases[] = {{kEasy, 1, 2}, {kMedium, 1, 2}, {kHard, 1, 3}, {kMedium, 0, 3}};
    g.currentPlayer = 2;
    g.currentKind = kComputer;
    // Siberia gets seven armies, and Ontario keeps its four from setup, giving the counts 7 and 4
    // checked below.
    g.armyTable[3][30] = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        p.log.clear();
        p.beeps = 0;
        g.settings.level = c.level;
        // Each case resets the contingent and the order, so no case depends on the one before.
        g.airborneLeft[2] = 3;
        g.aiAirborne = c.airborne;
        g.airborneAttack = 0;
        g.attackFrom = 30;
        g.attackTo = 5;
        g.attackArmies = 6;
        // The scripted clock is read before the order so the notice's time on screen can be
        // measured.
        const double start = p.clock;
        orderAttack(s);
        EXPECT_EQ(g.attackerArmies, 7);
        EXPECT_EQ(g.defenderArmies, 4);
        EXPECT_EQ(t.w.lblUeberschrift.caption, "Attack from Siberia to Ontario");
        EXPECT_EQ(t.w.lblEingabe.caption, " with 6 armies vs. 4 armies ! ");
        EXPECT_TRUE(t.w.lblUeberschrift.visible && t.w.lblEingabe.visible);
        EXPECT_EQ(t.w.lblUeberschrift.foreColor, colour::red);
        EXPECT_EQ(g.airborneLeft[2], c.contingentAfter);
        EXPECT_EQ(g.airborneAttack, c.airborne);
        // A beep comes only with the airborne notice.
        EXPECT_EQ(p.beeps, c.airborne);
        EXPECT_EQ(p.openWindows.size(), 1u) << "the notice is closed again";
        if (!c.airborne) {
            EXPECT_TRUE(dialogTexts("Airborne assault !").empty());
            continue;
        }
        EXPECT_EQ(
            dialogTexts("Airborne assault !"),
            std::vector<std::string>{
                "Airborne assault !.lblText: " +
                lines({"Siberia doesn't border directly to Ontario !", "",
                       "But: each leader can order three airborne assaults",
                       "in total during one game.",
                       "Such an order will be given now by field marshal", "Bob.",
                       "His resp. (politically correct...) her contingent after the attack",
                       "is  " + std::to_string(c.contingentAfter) + " of such operations."})});
        EXPECT_NEAR(p.clock - start, 6.0, 0.5) << "the notice stays six seconds";
    }
}

}  // namespace
}  // namespace velkor
