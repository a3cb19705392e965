// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report file as lines of 8-bit text.
#pragma once

#include "data/byte_source.h"

#include <array>
#include <cstddef>
#include <string>

namespace tessary {

// Cuts a report's text into lines:
// - a carriage return (13) ends a line; a line feed (10) right after it belongs to that line end;
//   any other line feed is an ordinary character of the line;
// - byte 26 ends the text, as does the physical end; nothing after a 26 is read;
// - the text after the last line end is a last line when it is not empty, so a text that ends
//   with a line end yields no empty line after it, and an empty text yields no lines;
// - a line has no length limit.
// The source is read through a fixed buffer, never further than the line asked for needs.
class LineReader {
public:
    explicit LineReader(ByteSource& source) : source_(source) {}

    // Puts the next line into line and returns true, or returns false when the text has ended.
    // A failed read raises tessary::InOutError with the code of its cause; the lines returned
    // before stay valid.
    bool readLine(std::string& line);

private:
    bool textContinues();
    bool refill();

    ByteSource& source_;
    std::array<char, 8192> buffer_;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    // The line feed that may follow a carriage return is looked for only when the next line is
    // asked for, so that a line is complete without reading past its end.
    bool afterCarriageReturn_ = false;
    bool ended_ = false;
};

}  // namespace tessary
