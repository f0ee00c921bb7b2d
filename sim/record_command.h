// velkor-sim record: a game record read with the game's own reader, printed
// as JSON and, on request, drawn as a chart.
#pragma once

#include <iosfwd>
#include <string>

#include "files/record_file.h"

namespace velkor::sim {

// What the chart and the JSON need besides the record itself.
struct RecordView {
    std::string headerFile;  // names as found on disk
    std::string snapshotFile;
    int scenario = 0;
    RecordFilesRead record;
};

// Finds both files of the record that `file` (header or snapshot file)
// belongs to and reads them. Returns an empty string, or one line saying why
// the record cannot be read.
std::string loadRecordView(const std::string& file, RecordView& out);

void printRecordJson(std::ostream& out, const RecordView& v);
void drawRecordSvg(std::ostream& out, const RecordView& v);

// The number of the snapshot in which a power held its last country (1-based),
// or 0 when it never lost them all.
int eliminationSnapshot(const RecordView& v, int slot);

}  // namespace velkor::sim
