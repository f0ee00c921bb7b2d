#include "core/situation_report.h"

namespace velkor {

// Stand-in until the situation report is built.
void showSituationReport(Session&) {}

}  // namespace velkor
