// The faces the windows are laid out for, shared by every window model.
#pragma once

#include "ui/controls.h"

namespace velkor {

inline const Font kSans{"MS Sans Serif", 8.25, false};
inline const Font kSansBold{"MS Sans Serif", 8.25, true};

}  // namespace velkor
