#include "files/files.h"

namespace velkor {

// Stand-ins until the hall of fame is built.
void createHallOfFame(Session&) {}
void enterResult(Session&) {}

}  // namespace velkor
