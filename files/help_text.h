// The help text "VELKOR.DOC": plain text in the Windows-1252 code page with
// CR LF line ends, shown as it is in the help window.
#pragma once

#include <optional>
#include <string>

namespace velkor {

// The bytes of the file as the text the window shows (UTF-8, "\r\n" between
// lines). Every byte gives one character; control characters other than tab
// and the line ends (CR LF, or LF alone) become blanks, so nothing in the
// file can steer the text box.
std::string helpTextFromBytes(const std::string& bytes);

// The file's bytes, or nothing when it is missing or cannot be read.
std::optional<std::string> readHelpFile(const std::string& path);

}  // namespace velkor
