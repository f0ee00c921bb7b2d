// The window models of the program, each with the controls of its window.
#pragma once

#include "ui/intro_model.h"
#include "ui/spiel_model.h"

namespace velkor {

struct Windows {
    SpielModel spiel;
    bool spielOpen = false;
    IntroModel intro;
};

}  // namespace velkor
