// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Differential fuzzing of the report line reader against a plain whole-text splitter, with the
// bytes arriving in reads of a size the input chooses, and optionally a read that fails where the
// bytes run out. Every line also goes through the level rule and the Windows-1252 decoding.
#include "data/errors.h"
#include "data/report_cp1252.h"
#include "data/report_level.h"
#include "data/report_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class ChunkedSource : public tessary::ByteSource {
public:
    ChunkedSource(std::string_view bytes, std::size_t largestRead, bool failAtEnd)
        : bytes_(bytes), largestRead_(largestRead), failAtEnd_(failAtEnd)
    {
    }

    tessary::ByteRead read(std::span<char> buffer) override
    {
        if (bytes_.empty() && failAtEnd_)
            return {0, EIO};
        const std::size_t count = std::min({buffer.size(), largestRead_, bytes_.size()});
        std::copy_n(bytes_.data(), count, buffer.data());
        bytes_.remove_prefix(count);
        return {count, 0};
    }

private:
    std::string_view bytes_;
    std::size_t largestRead_;
    bool failAtEnd_;
};

struct Reference {
    Lines lines;
    std::size_t terminatedLines = 0;  // those that end in a carriage return
    bool hasEndOfText = false;
};

// The line rules applied to the whole text at once.
Reference splitWhole(std::string_view text)
{
    Reference ref;
    if (const auto end = text.find('\x1a'); end != std::string_view::npos) {
        text = text.substr(0, end);
        ref.hasEndOfText = true;
    }
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            current += text[i];
            continue;
        }
        ref.lines.push_back(std::move(current));
        current.clear();
        ++ref.terminatedLines;
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    if (!current.empty())
        ref.lines.push_back(std::move(current));
    return ref;
}

void checkLine(const std::string& line)
{
    if (const auto level = tessary::levelValue(line)) {
        const bool withinLine =
            level->data() >= line.data() && level->data() + level->size() <= line.data() + line.size();
        if (level->size() > 5 || !withinLine || line.find("SPL(A)") == std::string::npos)
            std::abort();
    }
    if (tessary::decodeWindows1252(line).size() != line.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // First byte: the largest read (1..64, or 0 for unlimited) and whether the source fails at
    // its end instead of reporting it.
    const std::size_t largestRead = data[0] & 0x3F ? data[0] & 0x3F : size;
    const bool failAtEnd = data[0] & 0x40;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    ChunkedSource source(text, largestRead, failAtEnd);
    tessary::LineReader reader(source);
    Lines lines;
    bool failed = false;
    try {
        for (std::string line; reader.readLine(line);) {
            checkLine(line);
            lines.push_back(line);
        }
    } catch (const tessary::InOutError&) {
        failed = true;
    }

    const Reference expected = splitWhole(text);
    if (failAtEnd && !expected.hasEndOfText) {
        // Every line that ended in a carriage return came out before the failing read.
        const Lines complete(expected.lines.begin(), expected.lines.begin() + expected.terminatedLines);
        if (!failed || lines != complete)
            std::abort();
    } else if (failed || lines != expected.lines) {
        std::abort();
    }
    return 0;
}
