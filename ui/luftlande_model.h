// The dialog `Luftlande`.
#pragma once

#include "ui/window_model.h"

namespace velkor {

struct LuftlandeModel : WindowModel {
    LuftlandeModel() { id = WindowId::kLuftlande; }
};

}  // namespace velkor
