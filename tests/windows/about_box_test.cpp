// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: every control where the design puts it, the keyboard, and where it comes up.
#include "support/find_control.h"
#include "support/modal_failsafe.h"
#include "support/qt_print.h"
#include "ui/aboutlyd.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using tessary::testing::control;

namespace {

// Checks one real TAboutBox, built afresh for each test, against fixed tables of expected values.
// The Controls table drives both the layout test and the assistive technology test, so a control
// added to the box needs a row there to be covered by them. Tests about focus, keys and closing go
// through openModal(), which returns at once and leaves the test free to send input, then read
// isVisible() and result(). The test of ShowModal() blocks instead, so it queues its click
// beforehand. The placing arithmetic is tested apart from the window, on plain rectangles.
struct AboutBox : ::testing::Test {
    TAboutBox box;

    // open() shows the box modally without running a loop of its own. The box is then made the
    // active window, because QApplication::focusWidget() is null while no window is active, and
    // pending events are handled so that focus has settled before the caller sends keys. It can be
    // called again once the box has closed.
    void openModal()
    {
        box.open();
        QApplication::setActiveWindow(&box);
        QApplication::processEvents();
    }

    // This runs before the member box is destroyed, so a test that ends with the box still open,
    // such as the Tab order one, takes it off the screen first.
    ~AboutBox() override { box.hide(); }
};

const char* const WindowFont = "MS Sans Serif";
const char* const Serif = "Times New Roman";
// A marker no real widget size can equal, since widths and heights are not negative.
constexpr QSize FollowsText(-1, -1);
const QColor Maroon(128, 0, 0);

struct ControlRow {
    const char* name;
    const char* parent;
    QPoint position;
    QSize size;          // FollowsText: the label is as large as its text
    const char* family;  // nullptr: the window font
    int pointSize;
    bool bold;
    const char* text;   // nullptr: not a caption (picture, list)
    QColor textColour;  // invalid: the palette's own
};

// The order of the rows matters. The layout test compares a row with the one before it when both
// have the same parent, and expects the later row to be the later sibling. Moving a row without
// changing the box's creation order makes that check fail.
const ControlRow Controls[] = {
    {"Panel1", "TAboutBox", {8, 8}, {465, 337}, nullptr, 8, false, nullptr, {}},
    {"ProgramIcon", "Panel1", {8, 8}, {137, 97}, nullptr, 8, false, nullptr, {}},
    {"ProductName", "Panel1", {152, 6}, FollowsText, Serif, 14, true, "Tessary", Maroon},
    {"Version", "Panel1", {152, 41}, FollowsText, Serif, 14, true, "Version 1.1", Maroon},
    {"Copyright", "Panel1", {8, 104}, FollowsText, Serif, 12, true, nullptr, {}},
    {"Comments", "Panel1", {8, 128}, {3, 13}, nullptr, 8, false, "", {}},
    {"Label1", "Panel1", {152, 24}, FollowsText, Serif, 14, true, "Switched Reluctance Motors", Maroon},
    {"Label2", "Panel1", {8, 232}, FollowsText, Serif, 12, true, "Acknowledgement :", {}},
    {"ListBox2", "Panel1", {8, 152}, {177, 81}, nullptr, 8, false, nullptr, {}},
    {"ListBox3", "Panel1", {176, 152}, {177, 73}, nullptr, 8, false, nullptr, {}},
    {"ListBox4", "Panel1", {8, 256}, {305, 65}, nullptr, 8, false, nullptr, {}},
    {"OKButton", "TAboutBox", {367, 300}, {75, 25}, nullptr, 8, false, "OK", {}},
    {"ListBox1", "TAboutBox", {16, 136}, {449, 25}, nullptr, 8, false, nullptr, {}},
};

// Knows labels and push buttons only. Any other widget gives an empty string, so a row for a list
// or a frame should leave its text nullptr.
QString captionOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(control))
        return button->text();
    return {};
}

}  // namespace

TEST_F(AboutBox, EveryControlHasItsParentPlaceSizeFontCaptionAndStackingOrder)
{
    QWidget* previous = nullptr;
    for (const ControlRow& row : Controls) {
        SCOPED_TRACE(row.name);
        // Inside the loop this variable hides the helper function control(), which is used again
        // after the loop.
        auto* control = box.findChild<QWidget*>(row.name);
        // Fatal, because the following lines dereference the pointer. A missing control therefore
        // ends the whole test, and the trace names its row.
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(control->pos(), row.position);
        if (row.size == FollowsText) {
            // The width of a text depends on the fonts installed, so no pixel size is fixed here.
            // The label must have exactly the size it asks for, and separately be at least as wide
            // as its text measured in its own font.
            EXPECT_EQ(control->size(), control->sizeHint());
            const QFontMetrics metrics(control->font());
            EXPECT_GE(control->width(), metrics.horizontalAdvance(captionOf(control))) << "the text is not cut";
        } else {
            EXPECT_EQ(control->size(), row.size);
        }
        // family() gives the family that was asked for, not the one the system found, so this
        // holds even where the font is not installed.
        EXPECT_EQ(control->font().family(), row.family ? row.family : WindowFont);
        EXPECT_EQ(control->font().pointSize(), row.pointSize);
        EXPECT_EQ(control->font().bold(), row.bold);
        if (row.text) {
            EXPECT_EQ(captionOf(control), row.text);
        }
        if (row.textColour.isValid()) {
            EXPECT_EQ(control->palette().color(QPalette::WindowText), row.textColour);
        }
        // Creation order is stacking order: a later sibling lies above an earlier one.
        if (previous && previous->parentWidget() == control->parentWidget()) {
            // Qt keeps child widgets in this list from bottom to top, and raise() or lower()
            // reorders it. The index therefore stands for the stacking order as well as the order
            // of creation.
            const QObjectList& siblings = control->parentWidget()->children();
            EXPECT_GT(siblings.indexOf(control), siblings.indexOf(previous));
        }
        previous = control;
    }
    // The lists on the window lie above the panel, and the author line above the empty comment.
    const QObjectList& top = box.children();
    const auto* authorLine = control<QListWidget>(box, "ListBox1");
    const auto* panel = control<QFrame>(box, "Panel1");
    EXPECT_GT(top.indexOf(authorLine), top.indexOf(panel));
    // The comment's geometry is relative to the panel, so it is moved by the panel's position into
    // the box's coordinates: (8, 128) plus (8, 8) is (16, 136). That is the top left corner of
    // ListBox1, whose 449 x 25 covers the comment's 3 x 13.
    EXPECT_TRUE(authorLine->geometry().contains(control<QLabel>(box, "Comments")->geometry().translated(panel->pos())));
}

TEST_F(AboutBox, NoticeAndListsHaveTheirNumbersOfLinesAndShowThemAllWithoutScrolling)
{
    const QString notice = control<QLabel>(box, "Copyright")->text();
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_FALSE(notice.contains('\n'));
    auto* addressList = control<QListWidget>(box, "ListBox2");
    const struct {
        QListWidget* list;
        int lines;
    } lists[] = {{addressList, 6},
                 {control<QListWidget>(box, "ListBox3"), 5},
                 {control<QListWidget>(box, "ListBox4"), 5},
                 {control<QListWidget>(box, "ListBox1"), 1}};
    // The lists must be laid out before visualItemRect() can tell where their lines are.
    box.show();
    for (const auto& row : lists) {
        SCOPED_TRACE(row.list->objectName().toStdString());
        // Fatal, since item(i) would be null for a line that is not there.
        ASSERT_EQ(row.list->count(), row.lines);
        for (int i = 0; i < row.lines; ++i) {
            const QString text = row.list->item(i)->text();
            // Only the address list ends with an empty line.
            EXPECT_EQ(text.isEmpty(), row.list == addressList && i == row.lines - 1) << "line " << i;
            const QRect line = row.list->visualItemRect(row.list->item(i));
            EXPECT_EQ(line.height(), 13);
            // bottom() is the last pixel row inside the rectangle, hence the - 1. ListBox4 fits
            // with nothing to spare: five lines of 13 fill its 65 pixels, so the last line runs
            // from 52 to 64. A frame or a taller line would push it out of view.
            EXPECT_LE(line.bottom(), row.list->viewport()->height() - 1) << "line " << i << " is in view";
        }
        EXPECT_EQ(row.list->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(row.list->frameShape(), QFrame::NoFrame);
    }
}

TEST_F(AboutBox, IsAFixedDialogWithTitleBarAndCloseButtonOnly)
{
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(483, 354));
    // Equal limits are what make the size fixed: the user has no range to resize within.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(box.font().family(), WindowFont);
    EXPECT_FALSE(box.windowIcon().isNull());
    EXPECT_TRUE(control<QPushButton>(box, "OKButton")->isDefault());
}

TEST_F(AboutBox, FocusStartsOnTheAddressListAndTabFollowsTheDesignedOrder)
{
    openModal();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The first name is where focus starts, and the last repeats it to prove that Tab wraps round.
    // Six names therefore take five key presses.
    const QStringList expected{"ListBox2", "ListBox3", "ListBox4", "OKButton", "ListBox1", "ListBox2"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whichever widget has focus at that moment, so a wrong step shows up in
        // all later names too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(AboutBox, EnterEndsTheDisplayWithOkWhateverHasTheFocus)
{
    for (const char* name : {"ListBox2", "ListBox3", "ListBox4", "ListBox1", "OKButton"}) {
        auto* focused = control<QWidget>(box, name);
        // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter, so both
        // need a round.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(name) + (key == Qt::Key_Enter ? " Enter" : " Return"));
            // The key closes the box, so every one of the ten rounds opens it again.
            openModal();
            focused->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), focused);
            QTest::keyClick(focused, key);
            EXPECT_FALSE(box.isVisible());
            EXPECT_EQ(box.result(), TAboutBox::mrOk);
        }
    }
}

TEST_F(AboutBox, EscLeavesTheBoxOpenAndTheTitleBarCloseGivesCancel)
{
    openModal();
    for (const char* name : {"ListBox2", "OKButton"}) {
        auto* focused = control<QWidget>(box, name);
        focused->setFocus();
        // QDialog by itself rejects on Esc, so this guards behaviour that the box has to add. It
        // is tried from a list and from the button, as the key reaches the focused widget first.
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible()) << name;
    }
    box.close();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), TAboutBox::mrCancel);
}

TEST_F(AboutBox, ShowModalReturnsOkWhenOkIsClicked)
{
    const tessary::testing::ModalFailsafe failsafe(box);
    // Queued before ShowModal() because that call does not return until the box closes. The click
    // runs inside its event loop. Should it fail to close the box, the failsafe ends the run with
    // -1 after five seconds.
    QTimer::singleShot(0, &box, [this] { control<QPushButton>(box, "OKButton")->click(); });
    EXPECT_EQ(box.ShowModal(), TAboutBox::mrOk);
}

TEST_F(AboutBox, FirstShowingIsCentredOnTheScreenLaterOnesWhereItWasLeft)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    openModal();
    const QSize frame = box.frameGeometry().size();
    EXPECT_EQ(box.frameGeometry().topLeft(), QPoint(screen.x() + (screen.width() - frame.width()) / 2,
                                                    screen.y() + (screen.height() - frame.height()) / 2));
    box.move(31, 17);  // the user drags it away
    control<QPushButton>(box, "OKButton")->click();
    openModal();
    EXPECT_EQ(box.frameGeometry().topLeft(), QPoint(31, 17));
}

TEST(CentredOnScreen, HalvesTheSpaceLeftInWholePixelsAndStaysOnTheScreen)
{
    const struct {
        QRect screen;
        QSize frame;
        QPoint expected;
    } cases[] = {
        {{0, 0, 800, 600}, {483, 354}, {158, 123}},
        {{0, 0, 1280, 1024}, {489, 383}, {395, 320}},
        {{0, 0, 801, 601}, {483, 354}, {159, 123}},  // odd space: the half is rounded down
        {{0, 0, 400, 300}, {483, 354}, {0, 0}},      // larger than the screen: kept on it
        {{0, 0, 480, 1000}, {483, 354}, {0, 323}},
        {{1920, 0, 1280, 1024}, {483, 354}, {2318, 335}},  // a screen right of the first
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.screen.width() << " x " << row.screen.height() << " at "
                                        << row.screen.x());
        EXPECT_EQ(tessary::centredOnScreen(row.screen, row.frame), row.expected);
    }
}

TEST_F(AboutBox, ControlsExposeTheirTextToAssistiveTechnology)
{
    box.show();
    for (const ControlRow& row : Controls) {
        auto* control = box.findChild<QWidget*>(row.name);
        ASSERT_NE(control, nullptr);
        if (control->objectName() == "Comments")
            continue;  // empty by design
        SCOPED_TRACE(row.name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        // Lists, the picture and the panel have no caption to fall back on, so they too must
        // supply a name.
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    }
}
