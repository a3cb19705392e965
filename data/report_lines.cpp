// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_lines.h"

#include "data/errors.h"

#include <algorithm>
#include <utility>

namespace tessary {

namespace {

// Cuts a byte source into lines, one buffer at a time. For each line, readLine first asks
// textContinues whether one is left, then appends stretches of the buffer until a line end,
// refilling as needed. Between calls, flags remember a line feed that may still follow and the end
// of the text.
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfText = '\x1a';

}  // namespace

bool LineReader::refill()
{
    const ByteRead got = source_.read(buffer_);
    if (got.error != 0)
        throw InOutError::fromErrno(got.error);
    filled_ = got.count;
    next_ = 0;
    return filled_ > 0;
}

bool LineReader::textContinues()
{
    if (ended_)
        return false;
    if (next_ == filled_ && !refill()) {
        ended_ = true;
        return false;
    }
    // The flag is cleared whether or not a line feed follows, so just one is dropped: "a\r\n\nb"
    // gives "a" and then "\nb".
    if (std::exchange(afterCarriageReturn_, false) && buffer_[next_] == kLineFeed) {
        ++next_;
        if (next_ == filled_ && !refill()) {
            ended_ = true;
            return false;
        }
    }
    if (buffer_[next_] == kEndOfText) {
        ended_ = true;
        return false;
    }
    return true;
}

bool LineReader::readLine(std::string& line)
{
    line.clear();
    if (!textContinues())
        return false;
    for (;;) {
        const auto begin = buffer_.begin() + next_;
        const auto end = buffer_.begin() + filled_;
        const auto stop = std::find_if(begin, end, [](char c) { return c == kCarriageReturn || c == kEndOfText; });
        line.append(begin, stop);
        next_ = static_cast<std::size_t>(stop - buffer_.begin());
        if (stop != end) {
            if (*stop == kEndOfText) {
                ended_ = true;
            } else {
                ++next_;
                afterCarriageReturn_ = true;
            }
            return true;
        }
        // textContinues saw a byte other than 26 and no carriage return has come since, so this
        // last line is not empty.
        if (!refill()) {
            ended_ = true;
            return true;
        }
    }
}

}  // namespace tessary
