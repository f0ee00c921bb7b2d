#pragma once

namespace velkor {

struct Session;

// cmdOK (or Enter in ZahlArmeen): accepts a number 1..numberLimit by hiding
// itself, or explains why not and gives the field back for the next try.
void cmdOkClicked(Session& s);

}  // namespace velkor
