#include "ui/qt/sound_output.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace velkor::qt {

std::unique_ptr<SoundOutput> loadSoundOutput() {
    const QString here = QCoreApplication::applicationDirPath();
    // Beside the program in a build folder; in an installation where
    // VELKOR_INSTALL_LIBDIR put it (lib/games/velkor beside games/).
    for (const QString& path : QStringList{here + "/velkor_sound",
                                           here + "/" VELKOR_SOUND_FROM_PROGRAM "/velkor_sound"}) {
        QLibrary module(path);
        // The module stays loaded for the rest of the run: its code plays.
        auto* make = reinterpret_cast<decltype(&velkorMakeSoundOutput)>(
            module.resolve("velkorMakeSoundOutput"));
        if (make) return std::unique_ptr<SoundOutput>(make());
    }
    return nullptr;
}

}  // namespace velkor::qt
