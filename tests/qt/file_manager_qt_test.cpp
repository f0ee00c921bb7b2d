// The file manager's list as a real Qt list: its items as plain text, the
// user's selection reported to the model, the action button after a click,
// and Escape for "Cancel".
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "tests/qt/qt_app.h"
#include "ui/qt/qt_platform.h"

namespace velkor {
namespace {

TEST(FileManagerQt, ListShowsPlainItemsAndReportsTheUsersSelection) {
    test::ensureQApplication();
    QtSession q;
    DateimanagModel& d = q.session.w.dateimanag;
    d.reset();
    d.ListView.items = {"03/14  14:35 hrs", "<b>11/30</b>  09:10 hrs", "12/01  00:00 hrs"};
    d.ListView.multiSelect = true;
    q.platform.showWindow(d, true);
    q.platform.processEvents();

    auto* list = qobject_cast<QListWidget*>(q.platform.widgetOf(d, d.ListView));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QString("<b>11/30</b>  09:10 hrs"));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    auto* action = qobject_cast<QPushButton*>(q.platform.widgetOf(d, d.cmdAction));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isVisible()) << "hidden until an entry is clicked";

    // The user selects two entries.
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    q.platform.processEvents();
    EXPECT_EQ(d.ListView.selected, (std::vector<int>{0, 2}));
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(d.request, 0);

    // The program's own selection reports nothing.
    d.ListView.selected = {1};
    q.platform.processEvents();
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_EQ(d.ListView.selected, (std::vector<int>{1}));

    // Escape answers like "Cancel".
    QWidget* frame = q.platform.windowOf(d);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(frame, &press);
    q.platform.processEvents();
    EXPECT_EQ(d.request, kDateimanagCancel);
    q.platform.closeAllWindows();
}

}  // namespace
}  // namespace velkor
