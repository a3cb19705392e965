// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "byte_source.h"

#include "errors.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tessary {

FileByteSource::FileByteSource(const std::string& fileName)
{
    int fd;
    do
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        openError_ = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        openError_ = errno;
        ::close(fd);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        // What the file layer reports for a folder opened as a file.
        openError_ = EACCES;
        ::close(fd);
        return;
    }
    // Reads of a regular file never block; the flag goes anyway, so that nothing downstream
    // ever sees EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        openError_ = errno;
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

FileByteSource::~FileByteSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ByteRead FileByteSource::read(std::span<char> into)
{
    for (;;) {
        const ssize_t got = ::read(fd_, into.data(), into.size());
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        // A signal that arrives mid-read is not a failure of the file.
        if (errno != EINTR)
            return {0, errno};
    }
}

std::size_t FileByteSource::readAt(std::uint64_t offset, std::span<char> into)
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void FileByteSource::close()
{
    if (fd_ < 0)
        return;
    // On Linux the descriptor is gone after close() whatever it returns, so it is never retried (a
    // retry could close a descriptor just handed to someone else). EINTR loses nothing of a file
    // that was only read, so it is no failure.
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0 && errno != EINTR)
        throw InOutError::fromErrno(errno);
}

WholeFile readWholeFile(FileByteSource& file, std::uint64_t maxBytes)
{
    if (file.size() > maxBytes)
        throw OutOfMemoryError();
    WholeFile whole;
    whole.size = static_cast<std::size_t>(file.size());
    if (whole.size > 0) {
        whole.bytes.reset(new (std::nothrow) std::byte[whole.size]);
        if (!whole.bytes)
            throw OutOfMemoryError();
    }
    const std::span<char> into(reinterpret_cast<char*>(whole.bytes.get()), whole.size);
    std::size_t done = 0;
    // One read of the whole size; the loop only resumes a read the system split or interrupted.
    while (done < into.size()) {
        const ByteRead got = file.read(into.subspan(done));
        if (got.error != 0)
            throw InOutError::fromErrno(got.error);
        if (got.count == 0)
            throw InOutError(InOutError::ReadBeyondEnd);
        done += got.count;
    }
    file.close();
    return whole;
}

}  // namespace tessary
