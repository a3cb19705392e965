// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix.h"

#include "errors.h"
#include "prefault.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

TMatrix::TMatrix(int32_t rows, int32_t columns) : rowCount_(rows), colCount_(columns)
{
    if (rows == 0 || columns == 0)
        throw tessary::ELoCompError("not enough memory on heap");
    // Negative counts, and counts whose storage would not fit the address range, can get no storage.
    if (rows < 0 || columns < 0
        || static_cast<std::size_t>(rows)
               > std::numeric_limits<std::size_t>::max() / sizeof(double) / static_cast<std::size_t>(columns))
        throw tessary::OutOfMemoryError();
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // calloc, not new[]: a large block (a data set's 256 KiB) comes straight from the system
    // already zeroed, so creating it costs no pass over its storage, and its pages are first
    // touched by the reader that fills them (never, for a data set whose file is missing).
    elements_.reset(static_cast<double*>(std::calloc(count, sizeof(double))));
    if (!elements_)
        throw tessary::OutOfMemoryError();
}

TMatrix::~TMatrix() = default;

void TMatrix::prepareColumnsForFilling(int32_t first, int32_t last)
{
    if (preparedForFilling_ || !inBounds(1, first) || !inBounds(1, last) || first > last)
        return;
    preparedForFilling_ = true;
    const std::size_t values = index(1, last) - index(1, first) + static_cast<std::size_t>(rowCount_);
    tessary::prefaultForWriting(columnData(first), values * sizeof(double));
}
