// The main window's icon: the installed theme icon at each of its sizes, or
// the shipped picture where the theme lacks it. Runs on Qt's offscreen
// platform, in the folder of the shipped pictures, against an icon theme made
// in a temporary folder from the desktop icons an installation puts there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

class QtWindowIcon : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }

    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        previousPaths_ = QIcon::themeSearchPaths();
        previousTheme_ = QIcon::themeName();
        ASSERT_TRUE(themes_.isValid());
        ASSERT_TRUE(QDir::setCurrent(VELKOR_DATA_DIR));
    }
    void TearDown() override {
        q.platform.closeAllWindows();
        q.platform.processEvents();
        QIcon::setThemeSearchPaths(previousPaths_);
        QIcon::setThemeName(previousTheme_);
        QDir::setCurrent(previousFolder_);
    }

    // A theme "velkor-test" whose folders hold the desktop icons under the
    // installed name, as the hicolor theme of an installation does.
    void installThemeIcon() {
        QDir root(themes_.path());
        ASSERT_TRUE(root.mkpath("velkor-test"));
        QString directories;
        QString sections;
        for (int size : kSizes) {
            const QString folder = QString("%1x%1/apps").arg(size);
            ASSERT_TRUE(root.mkpath("velkor-test/" + folder));
            ASSERT_TRUE(
                QFile::copy(QString(VELKOR_DATA_DIR "/desktop/icons/%1.png").arg(size),
                            root.filePath("velkor-test/" + folder + "/org.velkor.Velkor.png")));
            directories += (directories.isEmpty() ? "" : ",") + folder;
            sections += QString("\n[%1]\nSize=%2\nType=Fixed\n").arg(folder).arg(size);
        }
        QFile index(root.filePath("velkor-test/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(("[Icon Theme]\nName=velkor-test\nDirectories=" + directories + "\n" + sections)
                        .toUtf8());
    }
    void useTheme() {
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setThemeName("velkor-test");
    }
    QIcon shownIcon() {
        q.platform.showWindow(q.session.w.spiel, false);
        q.platform.processEvents();
        return q.platform.windowOf(q.session.w.spiel)->windowIcon();
    }

    QTemporaryDir themes_;
    QString previousFolder_;
    QStringList previousPaths_;
    QString previousTheme_;
    QtSession q;
};

TEST_F(QtWindowIcon, TheInstalledThemeIconAtEverySize) {
    installThemeIcon();
    useTheme();
    const QIcon icon = shownIcon();
    EXPECT_EQ(icon.name(), "org.velkor.Velkor");
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage drawn = icon.pixmap(QSize(size, size), 1.0).toImage();
        const QImage installed(QString(VELKOR_DATA_DIR "/desktop/icons/%1.png").arg(size));
        ASSERT_FALSE(installed.isNull());
        EXPECT_EQ(drawn.size(), QSize(size, size));
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Dialogs without an icon of their own show the same.
    EXPECT_EQ(QApplication::windowIcon().name(), "org.velkor.Velkor");
}

TEST_F(QtWindowIcon, TheShippedPictureWhereTheThemeLacksIt) {
    useTheme();  // an empty search folder: no theme, no icon
    const QIcon icon = shownIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.name().isEmpty());
    const QImage shipped(VELKOR_DATA_DIR "/01.ico");
    ASSERT_FALSE(shipped.isNull());
    EXPECT_EQ(icon.pixmap(shipped.size(), 1.0)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied),
              shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace
}  // namespace velkor
