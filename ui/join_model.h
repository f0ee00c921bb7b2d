// The window in which a person joins a game hosted at another machine: the
// host's address (with its port, when it is not the usual one) and the join
// code the host gave out.
#pragma once

#include "ui/window_model.h"

namespace velkor {

struct JoinModel : WindowModel {
    JoinModel();
    void onControlClick(Session& s, Control& c) override;

    Control lblAddress, txtAddress, lblCode, txtCode, lblError, cmdJoin, cmdCancel;
    int joinRequested = 0;
    int cancelRequested = 0;
};

}  // namespace velkor
