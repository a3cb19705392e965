// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

#include <cerrno>

namespace tessary {

// Static, because the public constructor calls it to build the base class's text before the
// object's own members exist.
std::string InOutError::messageFor(int code)
{
    switch (code) {
    case FileNotFound: return "File not found";
    case InvalidFilename: return "Invalid filename";
    case TooManyOpenFiles: return "Too many open files";
    case AccessDenied: return "File access denied";
    case ReadBeyondEnd: return "Read beyond end of file";
    case DiskFull: return "Disk full";
    case InvalidNumericInput: return "Invalid numeric input";
    default: return genericMessage(code);
    }
}

// The system's number is replaced, not kept, for a condition in the table: EACCES, 13 on Linux,
// comes out with code() 5.
InOutError InOutError::fromErrno(int err)
{
    switch (err) {
    case ENOENT: return InOutError(FileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return InOutError(InvalidFilename);
    case EMFILE:
    case ENFILE: return InOutError(TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS: return InOutError(AccessDenied);
    case ENOSPC:
    case EDQUOT: return InOutError(DiskFull);
    // The tag picks the private constructor, which bypasses messageFor; through the public one,
    // EINTR (4) would read "Too many open files".
    default: return InOutError(err, Generic{});
    }
}

}  // namespace tessary
