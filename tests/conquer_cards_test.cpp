// Conquer cards: the deck, the sets, the growing value of exchanges, and the
// card dialog for the human, the computer and the menu.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "tests/board_invariants.h"
#include "tests/support.h"
#include "ui/wait.h"

namespace velkor {
namespace {

using Kinds = std::array<int, 4>;  // cards held of kinds 1, 2, 3 and jokers

struct ConquerCards : test::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        g.settings.name = {"", "Ann", "Bob", "Cyd", "Dee"};
        g.settings.kind = {0, kHuman, kComputer, kComputer, kHuman};
        become(1);
        t.w.mnuZeigeKarten.enabled = true;
    }
    void become(int player) {
        g.currentPlayer = player;
        g.currentKind = g.settings.kind[player];
    }
    void hold(int player, const Kinds& kinds) {
        for (int k = 1; k <= 4; ++k) g.cardsHeld[player][k] = kinds[k - 1];
    }
    Kinds held(int player) const {
        Kinds out;
        for (int k = 1; k <= 4; ++k) out[k - 1] = g.cardsHeld[player][k];
        return out;
    }
    // The exchange step of a turn: offered again only while a set is held
    // and, for a human, only after "Exchange now !".
    void exchangeStep() {
        do offerExchange(s);
        while (g.canExchange == 1 && (g.currentKind == kComputer || g.exchangeChosen == 1));
    }
};

const char* const kQuestion4 =
    "Conquer cards Ann.lblFrage: You are able to exchange your cards\r\n"
    "for 4 additional armies.\r\n"
    "\r\n"
    "You have to decide, if you'll do so\r\n"
    "now or later... Don't forget: conquer\r\n"
    "cards are your decisive instrument\r\n"
    "to win the war !";

TEST_F(ConquerCards, SetsAreHandedInInOrderWithJokersLast) {
    struct Case {
        Kinds before;
        bool set;
        Kinds after;
    };
    const Case cases[] = {
        {{3, 0, 0, 0}, false, {3, 0, 0, 0}},  // three of a kind are no set
        {{0, 0, 1, 2}, false, {0, 0, 1, 2}},  // two jokers are one kind
        {{2, 1, 0, 1}, true, {1, 0, 0, 0}},   // 1, 2 and the joker
        {{1, 1, 1, 1}, true, {0, 0, 0, 1}},   // plain kinds first, the joker kept
        {{2, 2, 0, 1}, true, {1, 1, 0, 0}},  {{1, 0, 1, 1}, true, {0, 0, 0, 0}},
        {{0, 2, 2, 2}, true, {0, 1, 1, 1}},  {{0, 1, 1, 0}, false, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        hold(1, c.before);
        checkExchange(s);
        EXPECT_EQ(g.canExchange, c.set ? 1 : 0) << ::testing::PrintToString(c.before);
        if (c.set) exchangeCards(s);
        EXPECT_EQ(held(1), c.after) << ::testing::PrintToString(c.before);
    }
}

TEST_F(ConquerCards, ExchangesGrowOverTheWholeGameWhicheverPowersMakeThem) {
    const int values[] = {4, 6, 8, 10, 12, 15, 20, 25, 30, 35};
    int n = 0;
    for (int value : values) {
        become(n % 3 + 1);
        hold(g.currentPlayer, {1, 1, 1, 0});
        checkExchange(s);
        ASSERT_EQ(g.canExchange, 1);
        EXPECT_EQ(g.nextExchangeArmies, value) << "exchange " << n + 1;
        exchangeCards(s);
        EXPECT_EQ(g.exchangeArmies, value) << "exchange " << n + 1;
        EXPECT_EQ(g.exchangeCount, ++n);
    }
}

// Long games between computers run to thousands of exchanges and hundreds
// of cards of one kind: the counts go on where narrow fields wrapped.
TEST_F(ConquerCards, CountsGoOnPastTheOldFieldWidths) {
    become(2);
    hold(2, {300, 1, 1, 0});
    g.exchangeCount = 32767;
    g.exchangeArmies = 163795;
    checkExchange(s);
    ASSERT_EQ(g.canExchange, 1);
    EXPECT_EQ(g.nextExchangeArmies, 163800);
    exchangeCards(s);
    EXPECT_EQ(g.exchangeCount, 32768);
    EXPECT_EQ(g.exchangeArmies, 163800);
    EXPECT_EQ(held(2), (Kinds{299, 0, 0, 0}));
}

TEST_F(ConquerCards, HumanIsAskedAgainOnlyAfterExchangeNow) {
    struct Case {
        std::vector<bool> answers;  // true = "Exchange now !"
        int cardArmies;
        Kinds after;
    };
    const Case cases[] = {
        {{true, true}, 4 + 6, {0, 0, 0, 0}},
        {{true, false}, 4, {1, 1, 1, 0}},
        {{false}, 0, {2, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        g.exchangeArmies = 0;
        g.exchangeCount = 0;
        g.cardArmies = 0;
        hold(1, {2, 2, 2, 0});
        p.log.clear();
        for (bool now : c.answers)
            p.pressDialogButton("Conquer cards Ann", now ? "cmdTausch" : "cmdNichtTausch");
        exchangeStep();
        EXPECT_EQ(p.actionsLeft(), 0u);
        EXPECT_EQ(test::linesStartingWith(p.log, "show Conquer cards Ann").size(),
                  c.answers.size());
        EXPECT_EQ(g.cardArmies, c.cardArmies);
        EXPECT_EQ(held(1), c.after);
        EXPECT_EQ(t.w.LabelKarten.enabled, c.cardArmies > 0);
        EXPECT_EQ(t.w.lblArmKart.enabled, c.cardArmies > 0);
        // Cards left or not, the menu follows what he holds.
        EXPECT_EQ(t.w.mnuZeigeKarten.enabled, (c.after != Kinds{0, 0, 0, 0}));
        t.w.mnuZeigeKarten.enabled = true;
    }
}

TEST_F(ConquerCards, HumanQuestionShowsCardsTextAndItsButtons) {
    g.settings.sound = 1;
    hold(1, {2, 0, 1, 1});
    p.pressDialogButton("Conquer cards Ann", "cmdNichtTausch");
    offerExchange(s);

    const auto dialog = test::linesStartingWith(p.log, "Conquer cards Ann.");
    const std::vector<std::string> expected = {
        "Conquer cards Ann.lblGrn: 2",
        "Conquer cards Ann.lblCan: 1",
        "Conquer cards Ann.lblJok: 1",
        kQuestion4,
        "Conquer cards Ann.cmdTausch: Exchange now !",
        "Conquer cards Ann.cmdNichtTausch: Exchange later !",
    };
    EXPECT_EQ(dialog, expected);
    const CardsModel& cards = t.session.w.cards;
    EXPECT_EQ(cards.clientHeight, 4020);
    EXPECT_EQ(cards.clientWidth, 3645);
    EXPECT_FALSE(cards.cmdOK.visible);
    EXPECT_EQ(cards.lblKav.caption, "") << "no card of a kind, no count";
    EXPECT_EQ(cards.imgJok.caption, "07.gif");
    EXPECT_EQ(p.sounds, std::vector<std::string>{"01.WAV"});
    EXPECT_TRUE(p.openWindows.size() == 1) << "the dialog is closed again";
    EXPECT_EQ(g.exchangeChosen, 0);
    EXPECT_EQ(held(1), (Kinds{2, 0, 1, 1}));
}

TEST_F(ConquerCards, UnansweredQuestionCountsAsExchangeLater) {
    hold(1, {1, 1, 1, 0});
    p.letTimePass = true;
    offerExchange(s);
    EXPECT_EQ(g.exchangeChosen, 0);
    EXPECT_EQ(g.cardArmies, 0);
    EXPECT_EQ(held(1), (Kinds{1, 1, 1, 0}));
    EXPECT_EQ(p.openWindows.size(), 1u);
}

TEST_F(ConquerCards, TheSixthExchangeOffersFifteen) {
    g.exchangeArmies = 12;
    g.exchangeCount = 5;
    hold(1, {1, 1, 1, 0});
    p.pressDialogButton("Conquer cards Ann", "cmdTausch");
    offerExchange(s);
    const auto text = test::linesStartingWith(p.log, "Conquer cards Ann.lblFrage");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NE(text[0].find("\r\nfor 15 additional armies.\r\n"), std::string::npos);
    EXPECT_EQ(g.cardArmies, 15);
}

TEST_F(ConquerCards, ComputerAlwaysExchangesWithANoticeAndNoNewGameMeanwhile) {
    become(2);
    hold(2, {2, 2, 2, 0});
    g.exchangeArmies = 4;
    g.exchangeCount = 1;
    // Chosen during the notice, "New game" does nothing (it would ask).
    p.chooseMenu("New game");
    exchangeStep();

    const std::vector<std::string> notices = {
        "Conquer cards Bob.lblFrage: The cards will be exchanged now for\r\n 6 additional armies !",
        "Conquer cards Bob.lblFrage: The cards will be exchanged now for\r\n 8 additional armies !",
    };
    EXPECT_EQ(test::linesStartingWith(p.log, "Conquer cards Bob.lblFrage"), notices);
    EXPECT_TRUE(test::linesStartingWith(p.log, "msgbox").empty());
    EXPECT_TRUE(test::linesStartingWith(p.log, "Conquer cards Bob.cmd").empty());
    EXPECT_EQ(t.session.w.cards.clientHeight, 2445);
    EXPECT_EQ(g.cardArmies, 6 + 8);
    EXPECT_EQ(held(2), (Kinds{0, 0, 0, 0}));
    EXPECT_TRUE(t.w.mnuNeuesSpiel.enabled);
    EXPECT_FALSE(t.w.mnuZeigeKarten.enabled);
    EXPECT_EQ(p.openWindows.size(), 1u);
}

TEST_F(ConquerCards, MenuShowsTheCardsWithOkOnly) {
    hold(1, {0, 3, 0, 1});
    p.log.clear();
    p.chooseMenu("Show conquer cards").pressDialogButton("Conquer cards Ann", "cmdOK");
    pauseWithEvents(s, 1);
    EXPECT_EQ(p.actionsLeft(), 0u);

    const std::vector<std::string> expected = {
        "show Conquer cards Ann",
        "Conquer cards Ann.lblKav: 3",
        "Conquer cards Ann.lblJok: 1",
        "Conquer cards Ann.cmdOK: OK",
    };
    EXPECT_EQ(p.log, expected);
    EXPECT_EQ(t.session.w.cards.clientHeight, 2400);
    EXPECT_EQ(p.openWindows.size(), 1u);
    EXPECT_EQ(held(1), (Kinds{0, 3, 0, 1}));
}

TEST_F(ConquerCards, DealtCardComesFromTheRingDeckAndBlinksAtTheTop) {
    for (int k = 1; k <= kCards; ++k) g.cardDeck[k] = static_cast<std::uint8_t>((k - 1) % 3 + 1);
    g.cardDeck[44] = 4;
    g.settings.sound = 1;
    struct Case {
        int nextBefore;
        int nextAfter;
        int kind;
    };
    // The 45th card of a game is the one at position 1 again.
    const Case cases[] = {{0, 1, 1}, {43, 44, 4}, {44, 1, 1}, {5, 6, 3}};
    for (const Case& c : cases) {
        hold(1, {0, 0, 0, 0});
        g.nextCard = c.nextBefore;
        dealCard(s);
        EXPECT_EQ(g.nextCard, c.nextAfter);
        Kinds expected{0, 0, 0, 0};
        expected[c.kind - 1] = 1;
        EXPECT_EQ(held(1), expected) << c.nextBefore;
        EXPECT_EQ(t.w.LSp[4].caption, std::string(kCardPicture[c.kind]));
    }
    EXPECT_EQ(t.w.LSp[4].left, 4245);
    EXPECT_EQ(t.w.LSp[4].top, 315);
    EXPECT_FALSE(t.w.LSp[4].visible);
    EXPECT_EQ(p.sounds.size(), 4u);
}

// Three of a kind are no set, so in a long stand-off between two powers the
// cards of one kind pile up past what a byte holds (seen after some 900
// battles on the Europe map); the count keeps going instead of wrapping.
TEST_F(ConquerCards, CountsOfOneKindGoPastAByte) {
    g.cardDeck[1] = 2;
    g.nextCard = 0;
    hold(1, {21, 255, 0, 0});
    dealCard(s);
    EXPECT_EQ(held(1), (Kinds{21, 256, 0, 0}));
    EXPECT_TRUE(test::boardIsSound(g));
}

}  // namespace
}  // namespace velkor
