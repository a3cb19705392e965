// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_step.h"

#include "data/errors.h"
#include "data/report_cp1252.h"
#include "data/report_level.h"
#include "data/report_lines.h"
#include "demo/report_list.h"

#include <QLabel>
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
// While new lines can still show in the list, each is handed to the list, laid out and painted at
// once. Once a line has reached the bottom edge, every later one lies below the visible ones and
// changes nothing on screen but the scroll bar's slider, which shrinks: the bar is given its new
// range and painted whenever the slider has shrunk by a pixel. The lines themselves are handed
// over in batches and laid out once, after the step: handing a million lines to the list one by
// one would cost more than reading them.
class LinePainter {
public:
    explicit LinePainter(TReportList& list)
        : list_(list),
          canSkipLayout_(list.uniformItemSizes() && list.verticalScrollMode() == QAbstractItemView::ScrollPerItem)
    {
    }

    void lineAppended()
    {
        ++appended_;
        if (!belowView_) {
            publish();
            list_.doItemsLayout();
            list_.repaint();
            const QRect newLine = list_.visualRect(list_.lines().index(appended_ - 1));
            rowHeight_ = newLine.height();
            belowView_ = canSkipLayout_ && rowHeight_ > 0 && newLine.bottom() >= list_.viewport()->height() - 1;
            if (belowView_)
                grooveLength_ = grooveLength();
            return;
        }
        const int sliderLength = static_cast<int>(static_cast<qint64>(grooveLength_) * rowsInView() / appended_);
        if (sliderLength != paintedSliderLength_) {
            setScrollRange();
            list_.verticalScrollBar()->repaint();
            paintedSliderLength_ = sliderLength;
        }
        if (appended_ - list_.count() >= kBatchLines)
            publish();
    }

    // Hands the lines still held back to the list.
    void publish()
    {
        list_.lines().publish();
        if (belowView_)
            setScrollRange();
    }

private:
    static constexpr int kBatchLines = 16384;

    int rowsInView() const { return list_.viewport()->height() / rowHeight_; }

    // One step a line beyond those in view. Setting the range asks the scroll area to lay itself
    // out again, through a posted event: done for every line of a long report, that alone would
    // take seconds and hold the events in memory.
    void setScrollRange()
    {
        QScrollBar* bar = list_.verticalScrollBar();
        bar->setPageStep(rowsInView());
        bar->setRange(0, std::max(0, appended_ - rowsInView()));
    }

    int grooveLength() const
    {
        const QScrollBar& bar = *list_.verticalScrollBar();
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar).height();
    }

    TReportList& list_;
    const bool canSkipLayout_;
    bool belowView_ = false;
    int appended_ = 0;
    int rowHeight_ = 0;
    int grooveLength_ = 0;
    int paintedSliderLength_ = -1;
};

}  // namespace

void reportStep(const std::string& fileName, TReportList& reportList, QLabel& levelReadOut)
{
    FileByteSource report(fileName);
    if (!report.isOpen())
        throw InOutError::fromErrno(report.openError());
    if (report.size() > kMaxReportFileBytes)
        throw InOutError(InOutError::AccessDenied);
    showReport(report, reportList, levelReadOut, report.size());
    report.close();
}

void showReport(ByteSource& report, TReportList& reportList, QLabel& levelReadOut, std::uint64_t expectedBytes)
{
    ReportListModel& lines = reportList.lines();
    lines.clear();
    lines.reserve(static_cast<std::size_t>(std::min(expectedBytes, kMaxReportFileBytes)));
    LinePainter painter(reportList);
    LineReader reader(report);
    std::string line;
    std::uint64_t listed = 0;
    try {
        while (reader.readLine(line)) {
            // A file that grows while it is read must not get past the limit either.
            listed += line.size();
            if (listed > kMaxReportFileBytes)
                throw InOutError(InOutError::AccessDenied);
            // The label's accessible name follows its text as long as none is set, so a screen
            // reader hears the new level too.
            if (const auto level = levelValue(line))
                levelReadOut.setText(displayText(*level));
            lines.append(line);
            painter.lineAppended();
        }
    } catch (...) {
        painter.publish();  // the lines read before the failure stay listed
        throw;
    }
    painter.publish();
}

void clearReportList(TReportList& reportList)
{
    reportList.lines().clear();
}

}  // namespace tessary
