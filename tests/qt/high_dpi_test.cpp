// Pictures and windows on screens of any density. CTest runs this suite
// twice: at the usual scale, and with QT_SCALE_FACTOR=2, where Qt reports a
// device-pixel ratio of 2 and the pictures drawn at twice the size stand in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

class QtHighDpi : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::ensureQApplication(); }
    void SetUp() override { previous_ = QDir::currentPath(); }
    void TearDown() override { QDir::setCurrent(previous_); }

    static double ratio() { return qApp->devicePixelRatio(); }

    QString previous_;
};

TEST_F(QtHighDpi, DoubleSizeNamesFollowTheArtTools) {
    struct Case {
        const char* name;
        const char* doubled;
    };
    const Case cases[] = {
        {"01.gif", "01@2x.png"},
        {"30.GIF", "30@2x.png"},
        {"01.ICO", "01_ico@2x.png"},
        {"02.ico", "02_ico@2x.png"},
        {"VELKOR.DOC", ""},
        {"01.WAV", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qt::PictureCache::doubleSizeName(c.name), c.doubled) << c.name;
}

// Every picture keeps its size in the window; on a dense screen it brings
// twice the pixels.
TEST_F(QtHighDpi, PicturesKeepTheirSizeAndGainPixelsOnDenseScreens) {
    ASSERT_TRUE(QDir::setCurrent(VELKOR_DATA_DIR));
    qt::PictureCache cache(findFileIgnoringCase);
    const double expected = ratio() > 1.0 ? 2.0 : 1.0;
    for (const char* name : {"01.gif", "02.GIF", "03.gif", "04.gif", "08.gif", "27.gif", "28.gif",
                             "29.gif", "30.gif", "01.ICO", "02.ico"}) {
        const QPixmap& shown = cache.get(name);
        const QPixmap plain(QString(name).toLower());
        ASSERT_FALSE(plain.isNull()) << name;
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), plain.size()) << name;
        EXPECT_EQ(shown.devicePixelRatio(), expected) << name;
    }
}

// A double-size file that does not match its picture is not used: the plain
// picture stays.
TEST_F(QtHighDpi, AMismatchedDoubleSizeFileIsIgnored) {
    QTemporaryDir play;
    ASSERT_TRUE(QFile::copy(QString(VELKOR_DATA_DIR) + "/08.gif", play.filePath("08.gif")));
    ASSERT_TRUE(QImage(50, 50, QImage::Format_RGB32).save(play.filePath("08@2x.png")));
    ASSERT_TRUE(QDir::setCurrent(play.path()));
    qt::PictureCache cache(findFileIgnoringCase);
    const QPixmap& shown = cache.get("08.GIF");
    EXPECT_EQ(shown.size(), QSize(34, 34));
    EXPECT_EQ(shown.devicePixelRatio(), 1.0);
}

// The window keeps its layout in inches: the same size in device-independent
// pixels, and the device pixels of the screen's ratio.
TEST_F(QtHighDpi, TheMainWindowGrowsWithTheScreensRatio) {
    // The run at scale 2 must really see a dense screen.
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        EXPECT_EQ(ratio(), 2.0);
    }
    ASSERT_TRUE(QDir::setCurrent(VELKOR_DATA_DIR));
    QtSession q;
    SpielModel& w = q.session.w.spiel;
    w.Karte.caption = "01.gif";
    q.platform.showWindow(w, false);
    q.platform.processEvents();
    QWidget* client = q.platform.windowOf(w)->findChild<QWidget*>("client");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(612, 487));
    const QPixmap picture = client->grab();
    EXPECT_EQ(picture.size(), QSize(612, 487) * ratio());
    q.platform.closeAllWindows();
}

}  // namespace
}  // namespace velkor
