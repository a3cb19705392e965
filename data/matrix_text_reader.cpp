// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix_text_reader.h"

#include "errors.h"
#include "leading_real.h"
#include "matrix.h"
#include "number_syntax.h"
#include "real_conversion.h"
#include "text_scanner.h"

#include <algorithm>

namespace tessary {

namespace {

int32_t readHeaderInteger(TextScanner& scanner)
{
    switch (scanner.next(TextScanner::kIntegerTokenLimit)) {
    case TextScanner::Status::EndOfText: return 0;
    case TextScanner::Status::ReadError: throw InOutError::fromErrno(scanner.readError());
    case TextScanner::Status::Token: break;
    }
    if (const auto value = parseInteger(scanner.token()))
        return *value;
    throw InOutError(InOutError::InvalidNumericInput);
}

// After the end of text every read gives 0.0, so the rest of the rectangle needs no reads: what is
// left of column `column` from row `row` on, then the later columns whole, set to 0.0 where they
// lie in the matrix. This also keeps a huge rectangle from costing a loop over every position.
void zeroRest(TMatrix& matrix, int64_t column, int64_t row, int64_t firstRow, int64_t lastRow, int64_t lastColumn)
{
    const int64_t rowEnd = std::min<int64_t>(lastRow, matrix.RowCount());
    auto zeroColumn = [&](int64_t c, int64_t fromRow) {
        if (c < 1)
            return;
        for (int64_t r = std::max<int64_t>(fromRow, 1); r <= rowEnd; ++r)
            matrix.SetElement(static_cast<int32_t>(r), static_cast<int32_t>(c), 0.0);
    };
    zeroColumn(column, row);
    for (int64_t c = std::max<int64_t>(column + 1, 1); c <= lastColumn; ++c)
        zeroColumn(c, firstRow);
}

// The general way to the next value, for what the common path leaves: any token, a failing
// source, the end of the text. False at the end of the text. Kept out of line so that the common
// path's loop stays small.
[[gnu::noinline]] bool readValue(TextScanner& scanner, TMatrix& matrix, int64_t row, int64_t column)
{
    switch (scanner.next(TextScanner::kRealTokenLimit)) {
    case TextScanner::Status::Token:
        if (const auto converted = readReal(scanner.token())) {
            if (converted->overflow)
                throw OverflowError();
            matrix.SetElement(static_cast<int32_t>(row), static_cast<int32_t>(column), converted->value);
        }
        return true;                                   // an invalid token is skipped: its element keeps its content
    case TextScanner::Status::ReadError: return true;  // the failure is forgotten and the next value read afresh
    case TextScanner::Status::EndOfText: break;
    }
    return false;
}

}  // namespace

bool readMatrixText(TMatrix& matrix, ByteSource& source)
{
    TextScanner scanner(source);
    const int32_t firstColumn = readHeaderInteger(scanner);
    const int32_t lastColumn = readHeaderInteger(scanner);
    const int32_t firstRow = readHeaderInteger(scanner);
    const int32_t lastRow = readHeaderInteger(scanner);
    // Only the upper bounds are checked: rows and columns below 1 are read and dropped.
    if (lastColumn > matrix.ColCount() || lastRow > matrix.RowCount())
        return false;

    // An empty rectangle reads no value. Without this, rows r1 > r2 under a column range of up to
    // 2^32 would still walk every column.
    if (firstColumn > lastColumn || firstRow > lastRow)
        return true;

    // 64-bit counters: a bound may be the extreme of the 32-bit range.
    const uint64_t rowCount = static_cast<uint64_t>(matrix.RowCount());
    // Every column of the rectangle that lies in the matrix is written, with values or, after the
    // end of the text, with zeros.
    if (firstRow <= matrix.RowCount() && lastRow >= 1)
        matrix.prepareColumnsForFilling(std::max(firstColumn, 1), lastColumn);
    // Nearly every value is a plain number lying whole in the buffer: converted where it is found,
    // in one pass that also finds its end, with the read position held here. Anything else goes
    // the general way, through the scanner.
    TextScanner::Unread unread = scanner.unread();
    for (int64_t column = firstColumn; column <= lastColumn; ++column) {
        double* const columnData = column >= 1 ? matrix.columnData(static_cast<int32_t>(column)) : nullptr;
        for (int64_t row = firstRow; row <= lastRow; ++row) {
            const char* start = unread.begin;
            while (start != unread.end && TextScanner::isSeparator(*start))
                ++start;
            if (start < unread.wholeTokensBefore) {
                const std::size_t available = std::min<std::size_t>(TextScanner::kRealTokenLimit, unread.end - start);
                // Taken when the byte after it ends the token, or when it is all the token may be.
                if (const auto leading = readLeadingReal({start, available});
                    leading && (leading->length == available || !TextScanner::isTokenByte(start[leading->length]))) {
                    if (leading->conversion.overflow) {
                        scanner.consumeTo(start + leading->length);
                        throw OverflowError();
                    }
                    // Rows outside the matrix are read and dropped.
                    if (columnData && static_cast<uint64_t>(row - 1) < rowCount)
                        columnData[row - 1] = leading->conversion.value;
                    unread.begin = start + leading->length;
                    continue;
                }
            }
            scanner.consumeTo(start);
            const bool more = readValue(scanner, matrix, row, column);
            unread = scanner.unread();
            if (!more) {
                zeroRest(matrix, column, row, firstRow, lastRow, lastColumn);
                return true;
            }
        }
    }
    return true;
}

}  // namespace tessary
