#include "byte_source.h"

#include "errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tessary {

FileByteSource::FileByteSource(const std::string& fileName)
{
    do
        fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        openError_ = errno;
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

}  // namespace tessary
