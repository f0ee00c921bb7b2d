/*
 * Sets damaged player files aside under a free "-damaged" name and reports them through one
 * message form. setDamagedFileAside renames a file using keptCopyName. keepDamagedRecordAside
 * reads a game record's header and snapshot pair, moves both under one stem, and reports what
 * happened through tellDamaged.
 */
#include "files/damaged_file.h"

#include "core/session.h"
#include "files/record_file.h"

namespace velkor {

std::string keptCopyName(Session& s, const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ending = dot == std::string::npos ? "" : name.substr(dot);
    // The first try adds no number, so "A.SCR" gives "A-damaged.SCR", then "A-damaged-2.SCR". A
    // name is free when findFile returns empty for it.
    for (int n = 1; n <= 99; ++n) {
        const std::string candidate =
            stem + "-damaged" + (n == 1 ? "" : "-" + std::to_string(n)) + ending;
        if (s.platform.findFile(candidate).empty()) return candidate;
    }
    return {};
}

std::string setDamagedFileAside(Session& s, const std::string& name) {
    // A rename within the folder: the file is whole under one name or the
    // other, never half copied.
    const std::string copy = keptCopyName(s, name);
    return !copy.empty() && s.platform.renameFile(name, copy) ? copy : std::string();
}

bool keepDamagedRecordAside(Session& s, const std::string& header, const std::string& snapshots) {
    const std::string headerOnDisk = s.platform.findFile(header);
    const std::string snapshotsOnDisk = s.platform.findFile(snapshots);
    // With no header on disk there is no record to keep, so the new one may take the name.
    if (headerOnDisk.empty()) return true;
    const RecordFilesRead read =
        readRecordFiles(headerOnDisk, snapshotsOnDisk.empty() ? snapshots : snapshotsOnDisk);
    // A readable record, or a header whose snapshots are missing, counts as no damaged record, so
    // nothing is moved.
    if (read.error == RecordError::kNone || read.missing) return true;

    std::string keptHeader = setDamagedFileAside(s, headerOnDisk);
    std::string keptSnapshots;
    if (!keptHeader.empty() && !snapshotsOnDisk.empty()) {
        // The copies keep one stem, so that they still read as one record.
        const std::size_t dot = snapshotsOnDisk.rfind('.');
        // If the header is kept as "12131435-damaged.SPL", the snapshots become
        // "12131435-damaged.HST". When that name is taken or the rename fails, they get their own
        // free name.
        const std::string pair = keptHeader.substr(0, keptHeader.rfind('.')) +
                                 (dot == std::string::npos ? "" : snapshotsOnDisk.substr(dot));
        keptSnapshots =
            s.platform.findFile(pair).empty() && s.platform.renameFile(snapshotsOnDisk, pair)
                ? pair
                : setDamagedFileAside(s, snapshotsOnDisk);
    }
    // Kept is false when the header could not be moved, or when snapshots existed and could not be
    // moved.
    const bool kept = !keptHeader.empty() && (snapshotsOnDisk.empty() || !keptSnapshots.empty());
    std::string outcome;
    if (!kept)
        outcome = "It could not be set aside, so the game is not recorded under its name.";
    else if (keptSnapshots.empty())
        outcome = "It is kept as " + keptHeader + ", and the new record\r\ntakes its name.";
    else
        outcome = "It is kept as " + keptHeader + " and " + keptSnapshots +
                  ", and the new record\r\ntakes its name.";
    tellDamaged(s, "The game record " + headerOnDisk, describeRecordError(read.error), outcome);
    return kept;
}

void tellDamaged(Session& s, const std::string& what, const std::string& reason,
                 const std::string& outcome) {
    s.platform.messageBox(what + " is damaged:\r\n" + reason + ".\r\n\r\n" + outcome,
                          kDamagedFileTitle, MsgIcon::kExclamation, MsgButtons::kOk);
}

}  // namespace velkor
