#include "ui/course_model.h"

#include "ui/fonts.h"

namespace velkor {

namespace {

// The chart is drawn 760 by 560 pixels; at 15 twips a pixel it keeps its
// own size at the usual density and grows with the screen's. The window
// opens at that size where the screen has room and may be made smaller,
// down to a quarter of the chart, or larger.
constexpr int kMargin = 120;
constexpr int kChartWidth = 760 * 15;
constexpr int kChartHeight = 560 * 15;
constexpr int kOkWidth = 1335;
constexpr int kOkHeight = 375;

}  // namespace

CourseModel::CourseModel() {
    id = WindowId::kCourse;
    reset();
    add("chart", chart);
    add("cmdOK", cmdOK);
}

void CourseModel::reset() {
    title = "Course of the game";
    clientWidth = kChartWidth + 2 * kMargin;
    clientHeight = kChartHeight + 3 * kMargin + kOkHeight;
    closeBox = true;
    movable = true;
    resizable = true;
    minimumClientWidth = kChartWidth / 4 + 2 * kMargin;
    minimumClientHeight = kChartHeight / 4 + 3 * kMargin + kOkHeight;

    chart = Control{};
    chart.kind = ControlKind::kVectorPicture;
    chart.accessibleName = "Countries and armies of every power, round by round";

    cmdOK = makeButton(0, 0, kOkWidth, kOkHeight, "OK", kSansBold);
    defaultButton = &cmdOK;
    cancelButton = &cmdOK;
    closeRequested = 0;
    layOut();
}

void CourseModel::layOut() {
    chart.left = kMargin;
    chart.top = kMargin;
    chart.width = clientWidth - 2 * kMargin;
    chart.height = clientHeight - 3 * kMargin - kOkHeight;
    cmdOK.left = clientWidth - kMargin - kOkWidth;
    cmdOK.top = clientHeight - kMargin - kOkHeight;
}

void CourseModel::onControlClick(Session&, Control& c) {
    if (&c == &cmdOK && c.visible && c.enabled) closeRequested = 1;
}

void CourseModel::onCloseBox(Session&) {
    closeRequested = 1;
}

}  // namespace velkor
