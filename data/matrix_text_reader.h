// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix text format: a header of four integers (first column, last column, first row, last
// row) and then one real for each element of that rectangle, column after column.
#pragma once

#include "byte_source.h"

class TMatrix;

namespace tessary {

// Reads the header and, when the rectangle's last column and last row lie within the matrix, its
// values into the matrix; positions outside the matrix are read and dropped. Returns whether the
// header fitted. An invalid value is skipped (its element keeps its content), and so is a value
// whose read fails; once the text ends, the rest of the rectangle becomes 0.0.
// Throws InOutError for an invalid header integer (106) or a failed read of the header (the
// system's code), and OverflowError for a value beyond the double range, which stops the reading.
bool readMatrixText(TMatrix& matrix, ByteSource& source);

}  // namespace tessary
