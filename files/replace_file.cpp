// The file is replaced, never written over from byte 0: a write cut short
// (a full disk, a crash) can then never mix new bytes with old ones, and
// whoever reads the file sees either the old contents or the new.
#include "files/replace_file.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velkor {

namespace {

Durability playFolderWrites = Durability::kSynced;

FileStepHook& fileStepHook() {
    static FileStepHook hook;
    return hook;
}

void step(FileStep what, const std::string& name) {
    if (fileStepHook()) fileStepHook()(what, name);
}

// Forces a written file's bytes onto the disk when asked, then closes it;
// true when everything before and all of this succeeded.
bool syncAndClose(std::FILE* out, const std::string& name, bool written, Durability durability) {
    if (written && durability == Durability::kSynced) {
        step(FileStep::kSyncFile, name);
#if __has_include(<unistd.h>)
        written = ::fsync(::fileno(out)) == 0;
#endif
    }
    return std::fclose(out) == 0 && written;
}

}  // namespace

Durability playFolderDurability() {
    return playFolderWrites;
}

void setPlayFolderDurability(Durability durability) {
    playFolderWrites = durability;
}

void setFileStepHook(FileStepHook hook) {
    fileStepHook() = std::move(hook);
}

bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                 Durability durability) {
    // In the same folder, so that the rename never crosses file systems.
    const std::string temporary = name + ".tmp";
    step(FileStep::kWriteTemporary, name);
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // The new contents must be on the disk before they take the old ones'
    // place: a rename that reached the disk before them would leave an empty
    // or half file under the name after a power cut.
    written = syncAndClose(out, name, written, durability);
    std::error_code ec;
    if (written) {
        step(FileStep::kRenameIntoPlace, name);
        std::filesystem::rename(temporary, name, ec);
    }
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // Only the folder knows that the name now stands for the new file; until
    // it reaches the disk, a power cut brings back the old one (or none).
    // The file is in place either way, so a folder that cannot be synced
    // does not make the write fail.
    syncFolderOf(name, durability);
    return true;
}

bool writeInPlace(const std::string& name, std::uint64_t offset,
                  const std::vector<std::uint8_t>& bytes, Durability durability) {
    step(FileStep::kWriteInPlace, name);
    std::error_code ec;
    const bool created = !std::filesystem::exists(name, ec);
    if (ec) return false;
    // "r+b" keeps what the file holds; only a missing file is made.
    std::FILE* out = std::fopen(name.c_str(), created ? "wb" : "r+b");
    if (!out) return false;
    bool written = offset <= static_cast<std::uint64_t>(std::numeric_limits<long>::max()) &&
                   std::fseek(out, static_cast<long>(offset), SEEK_SET) == 0 &&
                   std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                   std::fflush(out) == 0;
    // The bytes must be on the disk before the count that names them is.
    written = syncAndClose(out, name, written, durability);
    // A file that was created is only found after a power cut once its
    // folder's entry for it is on the disk too.
    if (created) written = written && syncFolderOf(name, durability);
    return written;
}

bool removeFile(const std::string& name) {
    step(FileStep::kRemove, name);
    std::error_code ec;
    std::filesystem::remove(name, ec);
    if (ec) return false;
    syncFolderOf(name);
    return true;
}

bool syncFolderOf(const std::string& name, Durability durability) {
    if (durability != Durability::kSynced) return true;
    step(FileStep::kSyncFolder, name);
#if __has_include(<unistd.h>)
    std::string folder = std::filesystem::path(name).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
#else
    return true;
#endif
}

}  // namespace velkor
