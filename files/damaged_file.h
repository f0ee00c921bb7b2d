// Files of the player's that turn out damaged: one way to name the copy that
// is kept of them, and one message for all of them.
#pragma once

#include <string>

namespace velkor {

struct Session;

// The title of every message about a damaged file.
inline constexpr const char* kDamagedFileTitle = "Damaged file";

// A name beside `name` that no file has yet, for the copy kept of it when it
// is damaged: the name with "-damaged" before its extension
// ("VELKOR03-damaged.SCR"), then "-damaged-2", "-damaged-3" ... so that an
// earlier copy is never overwritten. Empty when all 99 are taken.
std::string keptCopyName(Session& s, const std::string& name);

// Renames the damaged file `name` to its kept-copy name (keptCopyName) before
// anything is written under its name. Returns the copy's name, empty when no
// copy could be made: then nothing may take the file's place.
std::string setDamagedFileAside(Session& s, const std::string& name);

// Before a new record takes the names `header` and `snapshots` (files of
// the working directory, either may be missing): when they hold a record
// that is damaged, both are kept under kept-copy names of one stem
// ("12131435-damaged.SPL" and "12131435-damaged.HST") and the player is
// told. False when a damaged record could not be kept: the new one must not
// take its place. A header without its snapshot file is what a write cut
// short leaves, no record, and is written over.
bool keepDamagedRecordAside(Session& s, const std::string& header, const std::string& snapshots);

// Tells the player that the file `what` (e.g. "The saved game 12131805.SVD")
// is damaged, why (`reason`, a phrase without a full stop) and what becomes
// of it (`outcome`, one or more sentences).
void tellDamaged(Session& s, const std::string& what, const std::string& reason,
                 const std::string& outcome);

}  // namespace velkor
