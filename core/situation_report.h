#pragma once

#include <cstdint>
#include <string>

namespace velkor {

struct Session;

// A row's text line: the row number, blanks that keep the numbers roughly in
// a column, the casualties and the name; the singular for exactly one army.
std::string casualtyLine(int row, std::int64_t casualties, const std::string& name);

void showSituationReport(Session& s);

}  // namespace velkor
