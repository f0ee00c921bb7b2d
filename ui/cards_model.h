// The dialog `Cards`.
#pragma once

#include "ui/window_model.h"

namespace velkor {

struct CardsModel : WindowModel {
    CardsModel() { id = WindowId::kCards; }
};

}  // namespace velkor
