// Notes the moment the program's first window appears on the screen, for the
// start-up benchmark: with the logging category "velkor.startup" enabled
// (QT_LOGGING_RULES="velkor.startup.info=true") one line on stderr gives the
// wall-clock time of that moment and the CPU time spent until then. The
// yardstick window of the benchmark notes the same moment the same way.
#pragma once

class QCoreApplication;

namespace velkor::qt {

// Watches `app` until its first window is exposed; costs nothing once the
// line is written or when the category is off.
void noteFirstWindow(QCoreApplication& app);

}  // namespace velkor::qt
