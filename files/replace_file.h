// Writing a file of the working directory whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/file_bytes.h"

namespace velkor {

// Whether a write is forced onto the disk: the new contents before they take
// the old file's place, and then the folder that names them. Either way a
// running system never shows a half-written file; kSynced also keeps the
// file, whole and under its name, through a power cut, at the price of two
// waits for the disk.
enum class Durability { kSynced, kUnsynced };

// How the files of the play folder reach the disk: synced, unless the folder
// goes when the run ends (the simulator's private folder), where a power cut
// would lose nothing worth keeping.
Durability playFolderDurability();
void setPlayFolderDurability(Durability durability);

// Writes `bytes` to a new file beside `name` and renames it over `name`.
// Returns false when anything failed; `name` is then exactly as it was and
// no temporary file is left behind.
bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                 Durability durability = playFolderDurability());

// Writes `bytes` into `name` from byte `offset` on, creating the file when
// it is missing. The bytes before `offset` stay as they are (a gap in a
// shorter file reads as zeros), and so does whatever lies behind the new
// ones. Only for a file that grows at its end and is read no further than a
// count kept in another file, replaced after this write: a write cut short
// then leaves bytes behind that count, which no reader reaches. Synced, it
// also syncs the folder when it created the file. Returns false when
// anything failed.
bool writeInPlace(const std::string& name, std::uint64_t offset,
                  const std::vector<std::uint8_t>& bytes,
                  Durability durability = playFolderDurability());

// Removes a file of the working directory; true when it is gone (or was
// never there).
bool removeFile(const std::string& name);

// Forces the folder that holds `name` onto the disk with the names it now
// lists, when `durability` asks for it: after a rename or a removal, which
// change only the folder. False when the folder could not be synced.
bool syncFolderOf(const std::string& name, Durability durability = playFolderDurability());

// The steps by which the writers above change the folder.
enum class FileStep {
    kWriteTemporary,   // NAME.tmp is created and written
    kSyncFile,         // NAME.tmp is forced onto the disk
    kRenameIntoPlace,  // NAME.tmp takes the place of NAME
    kSyncFolder,       // the folder of NAME is forced onto the disk
    kRemove,           // NAME is removed
    kWriteInPlace,     // NAME is written from an offset on (created when missing)
};

// Called before every step with the name of the file it makes or removes.
// A hook that throws stops the writer there, as a kill of the program
// would: the steps before are done, none after it. For tests that look at
// the folder between any two steps; the program itself sets none.
using FileStepHook = std::function<void(FileStep step, const std::string& name)>;
void setFileStepHook(FileStepHook hook);

}  // namespace velkor
