// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The failures the program reports to the user. Each carries the message that the error box shows
// (the box adds the full stop). Plain C++: the data layer and the file readers raise these without
// knowing anything of the window toolkit.
#pragma once

#include <stdexcept>
#include <string>

namespace tessary {

// Base of every failure the program raises on purpose.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// A failed checked file operation. The code is the file layer's (2..5, 100..106) or, for a
// condition the table does not name, the operating system's own error number.
class InOutError : public Error {
public:
    // Codes the file layer defines itself.
    static constexpr int FileNotFound = 2;
    static constexpr int InvalidFilename = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int ReadBeyondEnd = 100;
    static constexpr int DiskFull = 101;
    static constexpr int InvalidNumericInput = 106;

    // An error with one of the codes above, or any other code shown as "I/O error <code>".
    explicit InOutError(int code) : Error(messageFor(code)), code_(code) {}

    // Maps a Linux errno value to the condition it stands for. An errno value that names none of
    // the table's conditions keeps its own number and the generic message, even when that number
    // happens to equal one of the codes above (EIO is 5 but is not "access denied").
    static InOutError fromErrno(int err);

    int code() const { return code_; }

    static std::string messageFor(int code);

private:
    struct Generic {};
    InOutError(int code, Generic) : Error(genericMessage(code)), code_(code) {}
    static std::string genericMessage(int code) { return "I/O error " + std::to_string(code); }
    int code_;
};

// Storage could not be had.
class OutOfMemoryError : public Error {
public:
    OutOfMemoryError() : Error("Out of memory") {}
};

// A number in a data file is too large for a double.
class OverflowError : public Error {
public:
    OverflowError() : Error("Floating point overflow") {}
};

// Raised by TMatrix when asked for a matrix without elements.
class ELoCompError : public Error {
public:
    using Error::Error;
};

}  // namespace tessary
