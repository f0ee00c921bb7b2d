// The dialog `Aussch`.
#pragma once

#include "ui/window_model.h"

namespace velkor {

struct AusschModel : WindowModel {
    AusschModel() { id = WindowId::kAussch; }
};

}  // namespace velkor
