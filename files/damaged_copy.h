// Damaged files are never lost: before the program writes over one, or
// instead of reading it again and again, it is kept beside the others under
// a name of its own.
#pragma once

#include <string>

namespace velkor {

struct Session;

// A name beside `name` that no file has yet: "NAME-damaged.EXT", then
// "NAME-damaged-2.EXT" and so on, so that the player's earlier copies are
// never overwritten either. "" when all 99 are taken.
std::string freeDamagedCopyName(Session& s, const std::string& name);

// Moves a damaged saved game out of the way of the files the program writes
// and reads, under the name above. Returns the name it is kept under, or ""
// when it could not be moved (it then stays as it is).
std::string keepDamagedSavedGame(Session& s, const std::string& name);

}  // namespace velkor
