// The window models of the program, each with the controls of its window.
#pragma once

#include "ui/aussch_model.h"
#include "ui/cards_model.h"
#include "ui/course_model.h"
#include "ui/dateimanag_model.h"
#include "ui/flgwahl_model.h"
#include "ui/highscor_model.h"
#include "ui/host_model.h"
#include "ui/info_model.h"
#include "ui/join_model.h"
#include "ui/intro_model.h"
#include "ui/konfig_model.h"
#include "ui/luftlande_model.h"
#include "ui/showdoc_model.h"
#include "ui/spiel_model.h"
#include "ui/spielstd_model.h"

namespace velkor {

// Holds one model of each window kind by value, since WindowModel cannot be copied; each model
// lives as long as this struct, so handlers and waits can keep references to its controls.
struct Windows {
    SpielModel spiel;
    bool spielOpen = false;
    IntroModel intro;
    CardsModel cards;
    LuftlandeModel luftlande;
    AusschModel aussch;
    KonfigModel konfig;
    FlgWahlModel flgwahl;
    DateimanagModel dateimanag;
    SpielstdModel spielstd;
    HighscorModel highscor;
    ShowDocModel showdoc;
    InfoModel info;
    CourseModel course;
    HostModel host;
    JoinModel join;
};

// The window of the given kind.
inline WindowModel& windowWithId(Windows& w, WindowId id) {
    // Maps each of the fifteen WindowId values to its own member, so the toolkit can reach a
    // window's model from the id stored in WindowModel::id.
    switch (id) {
        case WindowId::kSpiel: return w.spiel;
        case WindowId::kIntro: return w.intro;
        case WindowId::kKonfig: return w.konfig;
        case WindowId::kFlgWahl: return w.flgwahl;
        case WindowId::kCards: return w.cards;
        case WindowId::kSpielstd: return w.spielstd;
        case WindowId::kAussch: return w.aussch;
        case WindowId::kHighscor: return w.highscor;
        case WindowId::kDateimanag: return w.dateimanag;
        case WindowId::kShowDoc: return w.showdoc;
        case WindowId::kInfo: return w.info;
        case WindowId::kLuftlande: return w.luftlande;
        case WindowId::kCourse: return w.course;
        case WindowId::kHost: return w.host;
        case WindowId::kJoin: return w.join;
    }
    // Reached only for a value outside the listed enumerators, such as a cast integer; it falls
    // back to the main window's model so that a reference is always returned.
    return w.spiel;
}

}  // namespace velkor
