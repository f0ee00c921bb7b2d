#include "ui/course_model.h"

#include "ui/fonts.h"

namespace velkor {

namespace {

// The chart is drawn 760 by 560 pixels; at 15 twips a pixel it keeps its
// own size at the usual density and grows with the screen's.
constexpr int kMargin = 120;
constexpr int kChartWidth = 760 * 15;
constexpr int kChartHeight = 560 * 15;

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
    clientHeight = kChartHeight + 3 * kMargin + 375;
    closeBox = true;
    movable = true;

    chart = Control{};
    chart.kind = ControlKind::kVectorPicture;
    chart.left = kMargin;
    chart.top = kMargin;
    chart.width = kChartWidth;
    chart.height = kChartHeight;
    chart.accessibleName = "Countries and armies of every power, round by round";

    cmdOK = makeButton(clientWidth - kMargin - 1335, kChartHeight + 2 * kMargin, 1335, 375, "OK",
                       kSansBold);
    defaultButton = &cmdOK;
    cancelButton = &cmdOK;
    closeRequested = 0;
}

void CourseModel::onControlClick(Session&, Control& c) {
    if (&c == &cmdOK && c.visible && c.enabled) closeRequested = 1;
}

void CourseModel::onCloseBox(Session&) {
    closeRequested = 1;
}

}  // namespace velkor
