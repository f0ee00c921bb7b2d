/*
 * Takes the lock on the play folder and returns it while it is held. When the lock is already in
 * use or cannot be taken, it tells the player in a blocking message box and on stderr, and returns
 * null.
 */
#include "ui/qt/play_folder_claim.h"

#include <QMessageBox>
#include <QString>
#include <cstdio>

namespace velkor::qt {

std::unique_ptr<PlayFolderLock> claimPlayFolder(const std::filesystem::path& folder) {
    auto lock = std::make_unique<PlayFolderLock>(folder);
    if (lock->state() == PlayFolderLock::State::kHeld) return lock;
    const QString text =
        lock->state() == PlayFolderLock::State::kInUse
            ? QString(
                  "Velkor is already running for this user.\nThis second start ends "
                  "here; the game goes on in the window that is open.")
            : "The play folder cannot be locked:\n" + QString::fromStdString(lock->error());
    // On stderr too, for whoever started it from a shell.
    std::fprintf(stderr, "velkor: %s\n", text.section('\n', 0, 0).toLocal8Bit().constData());
    // Plain text, so that an error text from the lock is shown as written and never read as
    // markup.
    QMessageBox box(QMessageBox::Information, "Velkor", text);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return nullptr;
}

}  // namespace velkor::qt
