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

// Tells the player that the file `what` (e.g. "The saved game 12131805.SVD")
// is damaged, why (`reason`, a phrase without a full stop) and what becomes
// of it (`outcome`, one or more sentences).
void tellDamaged(Session& s, const std::string& what, const std::string& reason,
                 const std::string& outcome);

}  // namespace velkor
