// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "data/matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

// The storage test asks for more memory than can exist; a sanitizer should let that fail the way
// the plain allocator does instead of stopping the program.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

TEST(Matrix, StartsAsZerosInColumnMajorOrder)
{
    TMatrix matrix(4, 8192);
    EXPECT_EQ(matrix.RowCount(), 4);
    EXPECT_EQ(matrix.ColCount(), 8192);
    for (int i = 0; i < 4 * 8192; ++i)
        ASSERT_EQ(matrix.data()[i], 0.0) << "element " << i;

    // Each value spells its row and column, 48192.0 being row 4 of column 8192. The offset in
    // storage is (column - 1) * 4 + (row - 1), which gives 1 for (2, 1) and 4 for (1, 2).
    matrix.SetElement(2, 1, 21.0);
    matrix.SetElement(1, 2, 12.0);
    matrix.SetElement(4, 8192, 48192.0);
    EXPECT_EQ(matrix.data()[1], 21.0);
    EXPECT_EQ(matrix.data()[4], 12.0);
    EXPECT_EQ(matrix.data()[4 * 8192 - 1], 48192.0);
    EXPECT_EQ(matrix.GetElement(2, 1), 21.0);
    EXPECT_EQ(matrix.GetElement(1, 2), 12.0);
    EXPECT_EQ(matrix.GetElement(4, 8192), 48192.0);
}

TEST(Matrix, IgnoresPositionsOutsideTheBounds)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // {5, 0} is outside on both axes, yet its unchecked offset, (0 - 1) * 4 + 4 = 0, is that of
    // element (1, 1). With kMin even the subtraction of 1 overflows in 32 bits.
    const struct {
        int32_t row, column;
    } outside[] = {{0, 1}, {5, 1}, {1, 0}, {1, 8193}, {-1, 1}, {1, -1}, {kMin, kMin}, {kMax, kMax}, {5, 0}};

    TMatrix matrix(4, 8192);
    // The elements hold 1.0 to 32768.0, so neither the 0.0 read outside the bounds nor the -7.0
    // written there can be mistaken for a stored value.
    for (int i = 0; i < 4 * 8192; ++i)
        matrix.SetElement(i % 4 + 1, i / 4 + 1, i + 1.0);
    for (const auto& position : outside) {
        SCOPED_TRACE(testing::Message() << "(" << position.row << ", " << position.column << ")");
        EXPECT_EQ(matrix.GetElement(position.row, position.column), 0.0);
        // Row 5 of column 1 would alias element (1, 2) if the index were not checked per axis.
        matrix.SetElement(position.row, position.column, -7.0);
    }
    for (int i = 0; i < 4 * 8192; ++i)
        ASSERT_EQ(matrix.data()[i], i + 1.0) << "element " << i;
}

TEST(Matrix, RefusesCountsWithoutStorage)
{
    // A zero count has its own error type and message; the negative and oversized counts further
    // down end in OutOfMemoryError.
    const struct {
        int32_t rows, columns;
    } zero[] = {{0, 8192}, {4, 0}, {0, 0}};
    for (const auto& counts : zero) {
        try {
            TMatrix matrix(counts.rows, counts.columns);
            ADD_FAILURE() << counts.rows << " x " << counts.columns << " was created";
        } catch (const tessary::ELoCompError& error) {
            EXPECT_STREQ(error.what(), "not enough memory on heap");
        }
    }

    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // -4 times -8192 is 32768, the element count of a valid matrix, so testing the product alone
    // would let it pass. kMax by kMax needs about 2^65 bytes of doubles, more than a 64-bit size
    // can hold; kMax by 2^28 needs about 2^62, which fits the size but is far more than can be
    // allocated.
    const struct {
        int32_t rows, columns;
    } impossible[] = {{-1, 4}, {4, -1}, {-4, -8192}, {kMax, kMax}, {kMax, 1 << 28}};
    for (const auto& counts : impossible) {
        SCOPED_TRACE(testing::Message() << counts.rows << " x " << counts.columns);
        EXPECT_THROW(TMatrix(counts.rows, counts.columns), tessary::OutOfMemoryError);
    }
}
