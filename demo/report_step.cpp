#include "report_step.h"

#include "data/errors.h"
#include "data/report_cp1252.h"
#include "data/report_level.h"
#include "data/report_lines.h"

#include <QLabel>
#include <QListWidget>

namespace tessary {

namespace {

QString displayText(std::string_view windows1252)
{
    return QString::fromStdU16String(decodeWindows1252(windows1252));
}

}  // namespace

void reportStep(const std::string& fileName, QListWidget& reportList, QLabel& levelReadOut)
{
    FileByteSource report(fileName);
    if (!report.isOpen())
        throw InOutError::fromErrno(report.openError());
    showReport(report, reportList, levelReadOut);
    report.close();
}

void showReport(ByteSource& report, QListWidget& reportList, QLabel& levelReadOut)
{
    reportList.clear();
    LineReader reader(report);
    std::string line;
    while (reader.readLine(line)) {
        // The label's accessible name follows its text as long as none is set, so a screen
        // reader hears the new level too.
        if (const auto level = levelValue(line))
            levelReadOut.setText(displayText(*level));
        reportList.addItem(displayText(line));
        // Painted now rather than when the event loop is next idle, which is only after the step,
        // so the user sees the report grow line by line. The view lays out new items only on
        // its next pass through the loop, and a repaint before that draws the old layout.
        reportList.doItemsLayout();
        reportList.repaint();
    }
}

void clearReportList(QListWidget& reportList)
{
    reportList.clear();
}

}  // namespace tessary
