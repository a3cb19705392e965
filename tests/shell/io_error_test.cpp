// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of file failures: which errno shows which code and message.
#include "data/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

using tessary::InOutError;

struct ErrnoCase {
    int err;
    int code;
    const char* message;
};

class IoErrorFromErrno : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(IoErrorFromErrno, MapsToTheTablesCondition)
{
    const ErrnoCase& c = GetParam();
    const InOutError error = InOutError::fromErrno(c.err);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(error.message(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IoErrorFromErrno,
    ::testing::Values(ErrnoCase{ENOENT, 2, "File not found"}, ErrnoCase{ENOTDIR, 3, "Invalid filename"},
                      ErrnoCase{ENAMETOOLONG, 3, "Invalid filename"}, ErrnoCase{EMFILE, 4, "Too many open files"},
                      ErrnoCase{ENFILE, 4, "Too many open files"}, ErrnoCase{EACCES, 5, "File access denied"},
                      ErrnoCase{EPERM, 5, "File access denied"}, ErrnoCase{ENOSPC, 101, "Disk full"},
                      // Conditions the table does not name keep their own number, even where it
                      // equals one of the table's codes (EIO is 5, EINTR is 4).
                      ErrnoCase{EPIPE, 32, "I/O error 32"}, ErrnoCase{EISDIR, 21, "I/O error 21"},
                      ErrnoCase{EIO, 5, "I/O error 5"}, ErrnoCase{EINTR, 4, "I/O error 4"}));

TEST(IoError, FileLayerCodesCarryTheirMessages)
{
    EXPECT_EQ(InOutError(InOutError::ReadBeyondEnd).message(), "Read beyond end of file");
    EXPECT_EQ(InOutError(InOutError::InvalidNumericInput).message(), "Invalid numeric input");
    EXPECT_EQ(InOutError(InOutError::InvalidNumericInput).code(), 106);
    EXPECT_EQ(InOutError(32).message(), "I/O error 32");
}

TEST(Errors, FixedMessages)
{
    EXPECT_EQ(tessary::OutOfMemoryError().message(), "Out of memory");
    EXPECT_EQ(tessary::OverflowError().message(), "Floating point overflow");
}
