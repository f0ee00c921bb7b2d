#pragma once

#include "core/final_standings.h"

namespace velkor {

struct Session;
struct SpielstdModel;

void showSituationReport(Session& s);

// The rows of the final standings in the report's window: the status words,
// the text lines and the flags; the rows of slots that did not play greyed.
void showFinalStandings(SpielstdModel& d, const FinalStandings& rows,
                        const Table<std::string, kPlayers>& flagPicture);

}  // namespace velkor
