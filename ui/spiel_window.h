// The main window's life: created when first touched, shown by Main, and
// discarded before every fresh start.
#pragma once

namespace velkor {

struct Session;

// Creates the window if it is not there yet ("window loaded"): title, map
// picture of the configured scenario, and the file-manager commands.
void loadSpielWindow(Session& s);
void showSpielWindow(Session& s);
void discardSpielWindow(Session& s);

// Enables the file-manager commands for which files of the configured
// scenario exist in the working directory.
void refreshFileMenu(Session& s);

}  // namespace velkor
