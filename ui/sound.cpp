#include "ui/sound.h"

#include "core/session.h"
#include "ui/wait.h"

namespace velkor {

void playSound(Session& s, const std::string& file) {
    // Callers test the switch already; testing it here too makes sure that
    // no caller can ever play a sound the player switched off.
    if (s.g.settings.sound != 1) return;
    s.platform.playWav(file);
    pumpEvents(s);
}

}  // namespace velkor
