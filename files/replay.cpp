#include "files/files.h"

namespace velkor {

// Stand-in until the replay is built.
void runReplay(Session&) {}

}  // namespace velkor
