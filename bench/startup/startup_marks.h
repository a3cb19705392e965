// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The moments of one start, as the started process tells them to the benchmark: nanoseconds of
// the monotonic clock, the clock the benchmark reads when it starts the process, written to a
// pipe whose descriptor the benchmark passes on the command line.
#pragma once

#include <cstdint>
#include <ctime>
#include <unistd.h>

namespace tessary::bench {

enum StartupMark { kEnteredMain, kApplicationObjectMade, kWindowsBuilt, kMainWindowShown, kStartupMarkCount };

inline std::int64_t monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Collects the marks and writes them in one piece when the last one is set; without a descriptor
// (-1) it only collects.
class StartupMarks {
public:
    explicit StartupMarks(int reportFd) : reportFd_(reportFd) { marks_[kEnteredMain] = monotonicNanoseconds(); }

    void set(StartupMark mark)
    {
        marks_[mark] = monotonicNanoseconds();
        if (mark == kMainWindowShown && reportFd_ >= 0) {
            [[maybe_unused]] const ssize_t written = write(reportFd_, marks_, sizeof marks_);
            close(reportFd_);
            reportFd_ = -1;
        }
    }

private:
    int reportFd_;
    std::int64_t marks_[kStartupMarkCount] = {};
};

}  // namespace tessary::bench
