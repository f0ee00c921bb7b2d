#include "core/session.h"
#include "files/files.h"

namespace velkor {

// Stand-ins until the recorder is built: they keep the counters a record
// would keep, so the close box and "New game" see a started record.
void startRecord(Session& s) {
    s.g.recordRow = 1;
    s.g.recordRound = 1;
}

void addSnapshot(Session& s) {
    s.g.recordRow += 42;
    s.g.recordRound += 1;
}

}  // namespace velkor
