#include "files/damaged_file.h"

#include "core/session.h"

namespace velkor {

std::string keptCopyName(Session& s, const std::string& name) {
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

void tellDamaged(Session& s, const std::string& what, const std::string& reason,
                 const std::string& outcome) {
    s.platform.messageBox(what + " is damaged:\r\n" + reason + ".\r\n\r\n" + outcome,
                          kDamagedFileTitle, MsgIcon::kExclamation, MsgButtons::kOk);
}

}  // namespace velkor
