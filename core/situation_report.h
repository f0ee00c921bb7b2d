#pragma once

namespace velkor {

struct Session;

void showSituationReport(Session& s);

}  // namespace velkor
