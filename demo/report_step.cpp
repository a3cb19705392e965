// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_step.h"

#include "data/errors.h"
#include "data/report_cp1252.h"
#include "data/report_level.h"
#include "data/report_lines.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace tessary {

namespace {

QString displayText(std::string_view windows1252)
{
    return QString::fromStdU16String(decodeWindows1252(windows1252));
}

// Shows the line just appended now rather than when the event loop is next idle, which is only
// after the step, so the user sees the report grow line by line.
//
// Qt forgets the list's layout at every new item and lays out all items again on its next pass
// through the loop; a repaint before that draws the old layout. While new lines can still show in
// the list, it is laid out and repainted at once. Once a line has reached the bottom edge, every
// later one lies below the visible ones and changes nothing but the scroll bar, which gets one
// more step at the bottom, as the layout would give it. Laying out the whole list for such a line
// would make each line cost as much as the list is long; the loop lays it out once after the step.
// The scroll bar is painted when its slider moves or shrinks: painting it at once brings the
// list's pending layout with it, and after the first few dozen lines the slider stands still.
class LinePainter {
public:
    explicit LinePainter(QListWidget& list)
        : list_(list),
          canSkipLayout_(list.uniformItemSizes() && list.verticalScrollMode() == QAbstractItemView::ScrollPerItem)
    {
    }

    void paintNewLine()
    {
        if (!belowView_) {
            list_.doItemsLayout();
            list_.repaint();
            const QRect newLine = list_.visualItemRect(list_.item(list_.count() - 1));
            rowHeight_ = newLine.height();
            belowView_ = canSkipLayout_ && rowHeight_ > 0 && newLine.bottom() >= list_.viewport()->height() - 1;
            return;
        }
        const int rowsInView = list_.viewport()->height() / rowHeight_;
        QScrollBar* bar = list_.verticalScrollBar();
        bar->setPageStep(rowsInView);
        bar->setRange(0, std::max(0, list_.count() - rowsInView));
        const QRect slider = sliderRect(*bar);
        if (slider != paintedSlider_) {
            bar->repaint();
            paintedSlider_ = slider;
        }
    }

private:
    static QRect sliderRect(const QScrollBar& bar)
    {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        if (bar.orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = bar.invertedAppearance();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    }


    QListWidget& list_;
    const bool canSkipLayout_;
    bool belowView_ = false;
    int rowHeight_ = 0;
    QRect paintedSlider_;
};

}  // namespace

QStringList reportStep(const std::string& fileName, QListWidget& reportList, QLabel& levelReadOut)
{
    FileByteSource report(fileName);
    if (!report.isOpen())
        throw InOutError::fromErrno(report.openError());
    QStringList lines = showReport(report, reportList, levelReadOut);
    report.close();
    return lines;
}

QStringList showReport(ByteSource& report, QListWidget& reportList, QLabel& levelReadOut)
{
    reportList.clear();
    LinePainter painter(reportList);
    LineReader reader(report);
    QStringList listed;
    std::string line;
    while (reader.readLine(line)) {
        // The label's accessible name follows its text as long as none is set, so a screen
        // reader hears the new level too.
        if (const auto level = levelValue(line))
            levelReadOut.setText(displayText(*level));
        listed << displayText(line);
        reportList.addItem(listed.back());
        painter.paintNewLine();
    }
    return listed;
}

void clearReportList(QListWidget& reportList)
{
    reportList.clear();
}

}  // namespace tessary
