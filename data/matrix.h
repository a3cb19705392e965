// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed-size matrix of doubles addressed from 1, stored column after column.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

class TMatrix {
public:
    // Throws tessary::ELoCompError when either count is 0, tessary::OutOfMemoryError when the
    // storage cannot be had (also for negative counts and sizes beyond the address range).
    TMatrix(int32_t rows, int32_t columns);
    virtual ~TMatrix();
    TMatrix(const TMatrix&) = delete;
    TMatrix& operator=(const TMatrix&) = delete;

    int32_t RowCount() const { return rowCount_; }
    int32_t ColCount() const { return colCount_; }

    // 0.0 outside 1..RowCount, 1..ColCount.
    double GetElement(int32_t row, int32_t column) const
    {
        return inBounds(row, column) ? elements_[index(row, column)] : 0.0;
    }
    // Dropped outside the bounds.
    void SetElement(int32_t row, int32_t column, double value)
    {
        if (inBounds(row, column))
            elements_[index(row, column)] = value;
    }

    // Fills the rectangle a matrix text file names. False when the file cannot be opened or its
    // header does not fit; throws tessary::InOutError or tessary::OverflowError when reading stops
    // (tessary::OutOfMemoryError when no read buffer can be had). The file is closed either way.
    bool LoadFromFile(const std::string& fileName);

    // The storage in column-major order, RowCount() * ColCount() values.
    const double* data() const { return elements_.get(); }
    // Column `column`'s storage, RowCount() values from row 1 on, for a reader that fills it in
    // order; null outside 1..ColCount.
    double* columnData(int32_t column) { return inBounds(1, column) ? elements_.get() + index(1, column) : nullptr; }
    // Before a reader fills columns first..last (1 <= first <= last <= ColCount): has the system
    // back their storage in one go, which costs less than its pages faulting in one by one as
    // they are first written. Only the first call asks: storage filled once is backed already,
    // and a matrix read into again and again should not pay a system call each time.
    void prepareColumnsForFilling(int32_t first, int32_t last);

private:
    bool inBounds(int32_t row, int32_t column) const
    {
        return row >= 1 && row <= rowCount_ && column >= 1 && column <= colCount_;
    }
    std::size_t index(int32_t row, int32_t column) const
    {
        return static_cast<std::size_t>(row - 1)
               + static_cast<std::size_t>(column - 1) * static_cast<std::size_t>(rowCount_);
    }

    int32_t rowCount_;
    int32_t colCount_;
    struct FreeStorage {
        void operator()(double* elements) const { std::free(elements); }
    };
    std::unique_ptr<double[], FreeStorage> elements_;
    bool preparedForFilling_ = false;
};
