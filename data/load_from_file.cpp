// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix.h"

#include "byte_source.h"
#include "matrix_text_reader.h"

bool TMatrix::LoadFromFile(const std::string& fileName)
{
    tessary::FileByteSource file(fileName);
    if (!file.isOpen())
        return false;
    // An error that stops the reading leaves the closing to the source's destructor.
    const bool fits = tessary::readMatrixText(*this, file);
    file.close();
    return fits;
}
