// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What one report line costs the report step, for a short and a long report, in the main
// window's own report list shown offscreen. Each line is painted as it is listed, so a line's cost
// must not grow with the lines above it: the figure to watch is the ratio of the time per line of
// the long report to that of the short one.
//
//   report_step_bench [short lines] [long lines] [runs] [whole lines] [huge]
//   (defaults 1000 64000 5 100000 0)
//
// Prints the median time per line of each, their ratio, and the time of one report of the whole
// number of lines (0: none). Times are the thread's processor time, so that other work on a busy
// machine does not count; the step runs on this one thread.
//
// Then the huge reports, each from a file through the whole step and the layout after it, and
// then as a click on a demo button shows them: a million report lines, one line of 50 MB and a
// million empty lines. For each: the time on the clock until the list is laid out, and the
// resident memory it added and its peak on the way, against the file's size. huge 1..6 runs only
// that one of the six (each report, first through the step, then as a click), so that the memory
// of one does not serve the next: for the memory figures, run each in a process of its own.
#include "data/byte_source.h"
#include "demo/report_list.h"
#include "demo/report_step.h"
#include "demo/sound_player.h"
#include "platform/sound/sound_service.h"
#include "ui/lyd1.h"
#include "ui/shell/fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <time.h>
#include <vector>

namespace {

class MutedSoundService final : public tessary::sound::SoundService {
public:
    bool playImage(std::span<const std::uint8_t>, tessary::sound::Repeat) override { return true; }
    bool playFile(const std::string&, tessary::sound::Repeat) override { return true; }
    void stop() override {}
};

class MemoryReport final : public tessary::ByteSource {
public:
    explicit MemoryReport(const std::string& bytes) : bytes_(bytes) {}
    tessary::ByteRead read(std::span<char> into) override
    {
        const std::size_t count = std::min(into.size(), bytes_.size() - served_);
        std::memcpy(into.data(), bytes_.data() + served_, count);
        served_ += count;
        return {count, 0};
    }

private:
    const std::string& bytes_;
    std::size_t served_ = 0;
};

// Lines of a report's shape, with a level line now and then.
std::string reportOf(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i % 50 == 7)
            text += "Sound pressure level SPL(A):" + std::to_string(60 + i % 30) + ".5 dB\r\n";
        else
            text += "  harmonic " + std::to_string(i) + "   f = " + std::to_string(100 + i) + " Hz   Lp = 41.2 dB\r\n";
    }
    return text;
}

std::string emptyLines(int lines)
{
    std::string text;
    text.reserve(2 * std::size_t(lines));
    for (int i = 0; i < lines; ++i)
        text += "\r\n";
    return text;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double secondsFor(const std::string& report, TReportList& list, QLabel& level)
{
    MemoryReport source(report);
    const double start = threadSeconds();
    tessary::showReport(source, list, level);
    const double seconds = threadSeconds() - start;
    QCoreApplication::processEvents();  // the layout Qt still owes the list, outside the figure
    return seconds;
}

// Resident memory of the process in bytes: now, or at its peak since resetPeak().
long residentBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').front().toLong() * 1024;
    return 0;
}

void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// Runs `show` on a report file holding these bytes, as the list shows it to the user.
void huge(const char* name, const std::string& report, TReportList& list,
          const std::function<void(const QString& folder)>& show)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("demo3w.dat")));
    if (!file.open(QIODevice::WriteOnly) || file.write(report.data(), qint64(report.size())) != qint64(report.size()))
        return;
    file.close();
    tessary::clearReportList(list);
    QCoreApplication::processEvents();
    const long before = residentBytes("VmRSS:");
    resetPeak();
    QElapsedTimer wall;
    wall.start();
    show(folder.path());
    const double step = double(wall.nsecsElapsed()) * 1e-9;
    QCoreApplication::processEvents();  // the layout Qt owes the list
    list.repaint();
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    const double megabytes = double(report.size()) / 1e6;
    const double added = double(residentBytes("VmRSS:") - before) / 1e6;
    const double peak = double(residentBytes("VmHWM:") - before) / 1e6;
    std::printf("%s (%.1f MB): %.2f s until shown (the step or click %.2f s); resident +%.0f MB (%.1fx the file), "
                "peak +%.0f MB (%.1fx)\n",
                name, megabytes, seconds, step, added, added / megabytes, peak, peak / megabytes);
}

// A huge report through the report step alone, or as a click on Demo 3 shows it, with what the
// click tells the windows that follow the main window.
void hugeReport(const char* name, bool click, const std::string& report, TFDEMOSOUND& window, TReportList& list,
                QLabel& level)
{
    if (!click) {
        huge((std::string(name) + ", the step").c_str(), report, list, [&](const QString& folder) {
            tessary::reportStep(QDir(folder).filePath(QStringLiteral("demo3w.dat")).toStdString(), list, level);
        });
        return;
    }
    huge((std::string(name) + ", the click").c_str(), report, list, [&](const QString& folder) {
        QFile sound(QDir(folder).filePath(QStringLiteral("demo3.wav")));
        if (!sound.open(QIODevice::WriteOnly) || sound.write("RIFF") != 4)
            return;
        sound.close();
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder);
        window.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QDir::setCurrent(before);
    });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();
    const int shortLines = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int longLines = argc > 2 ? std::atoi(argv[2]) : 64000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    const int wholeLines = argc > 4 ? std::atoi(argv[4]) : 100000;
    const int onlyHuge = argc > 5 ? std::atoi(argv[5]) : 0;

    MutedSoundService service;
    tessary::SoundPlayer player(service);
    TFDEMOSOUND window(player);
    window.show();
    QCoreApplication::processEvents();
    auto* list = window.findChild<TReportList*>(QStringLiteral("ListBox1"));
    auto* level = window.findChild<QLabel*>(QStringLiteral("Panel2"));

    const std::string shortReport = reportOf(shortLines);
    const std::string longReport = reportOf(longLines);
    std::vector<double> shortPerLine, longPerLine;
    for (int run = 0; run < std::max(runs, 1); ++run) {
        shortPerLine.push_back(secondsFor(shortReport, *list, *level) / shortLines);
        longPerLine.push_back(secondsFor(longReport, *list, *level) / longLines);
    }
    const double shortMedian = median(shortPerLine);
    const double longMedian = median(longPerLine);
    std::printf("%d lines: %.2f us a line (median of %d)\n", shortLines, shortMedian * 1e6, runs);
    std::printf("%d lines: %.2f us a line (median of %d)\n", longLines, longMedian * 1e6, runs);
    std::printf("ratio long/short: %.2f\n", longMedian / shortMedian);
    if (wholeLines > 0) {
        const std::string wholeReport = reportOf(wholeLines);
        QElapsedTimer wall;
        wall.start();
        const double processor = secondsFor(wholeReport, *list, *level);
        std::printf("%d lines: %.2f s processor time, %.2f s on the clock (with the layout after it)\n", wholeLines,
                    processor, double(wall.nsecsElapsed()) * 1e-9);
    }
    struct HugeReport {
        const char* name;
        std::function<std::string()> bytes;
    };
    const HugeReport hugeReports[] = {
        {"1000000 lines", [] { return reportOf(1000000); }},
        {"one 50 MB line",
         [] { return "Sound pressure level SPL(A): 88.5 dB " + std::string(50000000, 'x') + "\r\n"; }},
        {"1000000 empty lines", [] { return emptyLines(1000000); }},
    };
    for (int i = 0; i < 6; ++i)
        if (onlyHuge == 0 || onlyHuge == i + 1)
            hugeReport(hugeReports[i / 2].name, i % 2 == 1, hugeReports[i / 2].bytes(), window, *list, *level);
    window.hide();
    return 0;
}
