#include "report_lines.h"

#include "data/errors.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tessary {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfText = '\x1a';

}  // namespace

FileByteSource::FileByteSource(const std::string& fileName)
{
    do {
        fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        throw InOutError::fromErrno(errno);
}

FileByteSource::~FileByteSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t FileByteSource::read(std::span<char> buffer)
{
    for (;;) {
        const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
        if (count >= 0)
            return static_cast<std::size_t>(count);
        // A signal that arrives before any byte is no failure of the file.
        if (errno != EINTR)
            throw InOutError::fromErrno(errno);
    }
}

void FileByteSource::close()
{
    // The descriptor is gone whatever close() answers, so the destructor must not try again.
    if (::close(std::exchange(fd_, -1)) != 0)
        throw InOutError::fromErrno(errno);
}

bool LineReader::refill()
{
    filled_ = source_.read(buffer_);
    next_ = 0;
    return filled_ > 0;
}

bool LineReader::textContinues()
{
    if (ended_)
        return false;
    if (next_ == filled_ && !refill()) {
        ended_ = true;
        return false;
    }
    if (std::exchange(afterCarriageReturn_, false) && buffer_[next_] == LineFeed) {
        ++next_;
        if (next_ == filled_ && !refill()) {
            ended_ = true;
            return false;
        }
    }
    if (buffer_[next_] == EndOfText) {
        ended_ = true;
        return false;
    }
    return true;
}

bool LineReader::readLine(std::string& line)
{
    line.clear();
    if (!textContinues())
        return false;
    for (;;) {
        const auto begin = buffer_.begin() + next_;
        const auto end = buffer_.begin() + filled_;
        const auto stop = std::find_if(begin, end, [](char c) { return c == CarriageReturn || c == EndOfText; });
        line.append(begin, stop);
        next_ = static_cast<std::size_t>(stop - buffer_.begin());
        if (stop != end) {
            if (*stop == EndOfText) {
                ended_ = true;
            } else {
                ++next_;
                afterCarriageReturn_ = true;
            }
            return true;
        }
        if (!refill()) {
            ended_ = true;
            return true;
        }
    }
}

}  // namespace tessary
