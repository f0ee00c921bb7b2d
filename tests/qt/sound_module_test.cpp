// The sound module the game loads at its first sound.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLibrary>

#include "tests/qt/qt_app.h"
#include "ui/qt/sound_output.h"

namespace velkor {
namespace {

TEST(SoundModule, LoadsFromBesideTheProgram) {
    test::ensureQApplication();
    QLibrary module(QCoreApplication::applicationDirPath() + "/velkor_sound");
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    EXPECT_NE(module.resolve("velkorMakeSoundOutput"), nullptr);
    // Without an output device (as offscreen) there is no output, and the
    // game plays silently; with one, it plays through it.
    (void)qt::loadSoundOutput();
}

}  // namespace
}  // namespace velkor
