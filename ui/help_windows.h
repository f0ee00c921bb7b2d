// The help window and the about box of the menu "?...". Both are shown
// modally; the call returns once the window is closed.
#pragma once

namespace velkor {

struct Session;

// "Help": the text of "VELKOR.DOC" in the window `ShowDoc`.
void showHelp(Session& s);
// "About Velkor": the window `Info`.
void showAbout(Session& s);

}  // namespace velkor
