// The sound module (see ui/qt/sound_output.h): WAV files through Qt
// Multimedia's QSoundEffect.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "ui/qt/sound_output.h"

namespace {

void discardMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

class QtSoundOutput : public velkor::qt::SoundOutput {
  public:
    explicit QtSoundOutput(const QAudioDevice& device) : effect_(device) {}
    void play(const std::string& path) override {
        effect_.stop();
        effect_.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        effect_.play();
    }

  private:
    QSoundEffect effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT velkor::qt::SoundOutput* velkorMakeSoundOutput() {
    // Asking for the devices the first time connects to the sound server,
    // and where there is none Qt complains on stderr. Without an output
    // device (a server, a virtual display) there is nothing to hear, and
    // asking Qt to play would only print warnings.
    const QtMessageHandler previous = qInstallMessageHandler(discardMessage);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previous);
    return device.isNull() ? nullptr : new QtSoundOutput(device);
}
