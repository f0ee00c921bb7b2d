// Sound through Qt Multimedia, loaded only when the first sound is to be
// played: the library and the dozens it pulls in (sound server, codecs,
// network) would otherwise be loaded and mapped before the first window,
// though most games are played with the sound off.
#pragma once

#include <memory>
#include <string>

namespace velkor::qt {

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Plays a WAV file, replacing the sound that plays; returns at once.
    virtual void play(const std::string& path) = 0;
};

// The sound module beside the program (a build folder) or in its
// installation's lib/games/velkor; nullptr when it cannot be loaded or finds no
// output device, and the game then plays silently.
std::unique_ptr<SoundOutput> loadSoundOutput();

}  // namespace velkor::qt

// What the module exports, by this name.
extern "C" velkor::qt::SoundOutput* velkorMakeSoundOutput();
