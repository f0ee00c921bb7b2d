#include "files/damaged_copy.h"

#include "core/session.h"

namespace velkor {

std::string freeDamagedCopyName(Session& s, const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ending = dot == std::string::npos ? "" : name.substr(dot);
    for (int n = 1; n <= 99; ++n) {
        const std::string candidate =
            stem + "-damaged" + (n == 1 ? "" : "-" + std::to_string(n)) + ending;
        if (s.platform.findFile(candidate).empty()) return candidate;
    }
    return {};
}

std::string keepDamagedSavedGame(Session& s, const std::string& name) {
    const std::string copy = freeDamagedCopyName(s, name);
    // A rename within the folder: the file is whole under one name or the
    // other, never half copied.
    if (copy.empty() || !s.platform.renameFile(name, copy)) return {};
    return copy;
}

}  // namespace velkor
