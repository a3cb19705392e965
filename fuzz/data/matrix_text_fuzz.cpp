// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a matrix text file. The first input byte picks the matrix shape and how many bytes
// each read delivers, so that refills fall anywhere in a token. Differential: the reader must fill
// the matrix exactly as a plain reading of the whole text by the same rules does, token by token
// through the syntax stage and readReal.
#include "data/byte_source.h"
#include "data/errors.h"
#include "data/matrix.h"
#include "data/matrix_text_reader.h"
#include "data/number_syntax.h"
#include "data/real_conversion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

class MemorySource final : public tessary::ByteSource {
public:
    MemorySource(const uint8_t* data, std::size_t size, std::size_t chunk) : data_(data), size_(size), chunk_(chunk) {}

    tessary::ByteRead read(std::span<char> into) override
    {
        const std::size_t count = std::min({chunk_, into.size(), size_ - offset_});
        std::memcpy(into.data(), data_ + offset_, count);
        offset_ += count;
        return {count, 0};
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t chunk_;
    std::size_t offset_ = 0;
};

// The token rules applied to the whole text: runs of bytes above 32 cut at `limit`, ended for good
// by byte 26 or the end of the bytes.
class WholeTextTokens {
public:
    explicit WholeTextTokens(std::string_view text) : text_(text.substr(0, text.find('\x1a'))) {}

    std::optional<std::string_view> next(std::size_t limit)
    {
        while (!text_.empty() && static_cast<unsigned char>(text_.front()) <= 32)
            text_.remove_prefix(1);
        if (text_.empty())
            return std::nullopt;
        std::size_t length = 0;
        while (length < text_.size() && length<limit&& static_cast<unsigned char>(text_[length])> 32)
            ++length;
        const std::string_view token = text_.substr(0, length);
        text_.remove_prefix(length);
        return token;
    }

private:
    std::string_view text_;
};

enum class Outcome { Fits, DoesNotFit, InvalidHeader, Overflow };

// The reader's rules, written plainly: the header, then the rectangle column by column, invalid
// values skipped, zeros after the end of the text. Only for small rectangles: the plain loop
// walks every position.
Outcome readPlainly(TMatrix& matrix, std::string_view text)
{
    WholeTextTokens tokens(text);
    int32_t header[4] = {};
    for (int32_t& bound : header) {
        if (const auto token = tokens.next(32)) {
            const auto value = tessary::parseInteger(*token);
            if (!value)
                return Outcome::InvalidHeader;
            bound = *value;
        }
    }
    const auto [firstColumn, lastColumn, firstRow, lastRow] = header;
    if (lastColumn > matrix.ColCount() || lastRow > matrix.RowCount())
        return Outcome::DoesNotFit;
    bool ended = false;
    for (int64_t column = firstColumn; column <= lastColumn; ++column) {
        for (int64_t row = firstRow; row <= lastRow; ++row) {
            const auto token = ended ? std::nullopt : tokens.next(64);
            ended = !token;
            if (ended) {
                matrix.SetElement(static_cast<int32_t>(row), static_cast<int32_t>(column), 0.0);
                continue;
            }
            const auto converted = tessary::readReal(*token);
            if (converted && converted->overflow)
                return Outcome::Overflow;
            if (converted)
                matrix.SetElement(static_cast<int32_t>(row), static_cast<int32_t>(column), converted->value);
        }
    }
    return Outcome::Fits;
}

void fillWithMarks(TMatrix& matrix)
{
    for (int32_t c = 1; c <= matrix.ColCount(); ++c)
        for (int32_t r = 1; r <= matrix.RowCount(); ++r)
            matrix.SetElement(r, c, -1000.0 * c - r);
}

// The header's rectangle is small enough for the plain loop: each bound within +-64.
bool smallRectangle(std::string_view text)
{
    WholeTextTokens tokens(text);
    for (int i = 0; i < 4; ++i) {
        const auto token = tokens.next(32);
        const auto value = token ? tessary::parseInteger(*token) : std::optional<int32_t>(0);
        if (value && (*value < -64 || *value > 64))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t shape = data[0];
    const int32_t rows = 1 + (shape & 3);
    const int32_t columns = 1 + (shape >> 2 & 7);
    const std::size_t chunk = shape & 0x80 ? 1 + (shape & 0x3f) : std::size_t{1} << 16;

    TMatrix matrix(rows, columns);
    fillWithMarks(matrix);
    MemorySource source(data + 1, size - 1, chunk);
    Outcome outcome = Outcome::Fits;
    try {
        if (!tessary::readMatrixText(matrix, source))
            outcome = Outcome::DoesNotFit;
    } catch (const tessary::InOutError&) {
        outcome = Outcome::InvalidHeader;  // the source never fails: only a header integer can
    } catch (const tessary::OverflowError&) {
        outcome = Outcome::Overflow;
    }
    // Whatever was stored must be a number the text could hold.
    for (int32_t c = 1; c <= columns; ++c)
        for (int32_t r = 1; r <= rows; ++r)
            if (matrix.GetElement(r, c) != matrix.GetElement(r, c))
                __builtin_trap();

    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!smallRectangle(text))
        return 0;
    TMatrix expected(rows, columns);
    fillWithMarks(expected);
    if (readPlainly(expected, text) != outcome)
        std::abort();
    if (std::memcmp(matrix.data(), expected.data(), sizeof(double) * rows * columns) != 0)
        std::abort();
    return 0;
}
