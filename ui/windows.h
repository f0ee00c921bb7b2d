// The window models of the program, each with the controls of its window.
#pragma once

#include "ui/aussch_model.h"
#include "ui/cards_model.h"
#include "ui/course_model.h"
#include "ui/dateimanag_model.h"
#include "ui/flgwahl_model.h"
#include "ui/highscor_model.h"
#include "ui/info_model.h"
#include "ui/intro_model.h"
#include "ui/konfig_model.h"
#include "ui/luftlande_model.h"
#include "ui/showdoc_model.h"
#include "ui/spiel_model.h"
#include "ui/spielstd_model.h"

namespace velkor {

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
};

}  // namespace velkor
