#include "sound_player.h"

#include "data/errors.h"
#include "platform/sound/sound_service.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tessary {

namespace {

using sound::SND_ASYNC;
using sound::SND_FILENAME;
using sound::SND_LOOP;
using sound::SND_MEMORY;

struct SoundImage {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
};

// Closes the file on the failure paths; the success path closes it itself, checked.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    void close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throw InOutError::fromErrno(errno);
    }

private:
    int fd_;
};

// The file's bytes, in one block of exactly the file's size.
SoundImage readSoundImage(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw InOutError::fromErrno(errno);
    OpenFile file(fd);

    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        throw InOutError::fromErrno(errno);
    if (static_cast<std::uintmax_t>(info.st_size) > std::numeric_limits<std::size_t>::max())
        throw OutOfMemoryError();

    SoundImage image;
    image.size = static_cast<std::size_t>(info.st_size);
    if (image.size > 0) {
        image.bytes.reset(new (std::nothrow) std::byte[image.size]);
        if (!image.bytes)
            throw OutOfMemoryError();
    }

    // One read of the whole size; the loop only resumes a read the system split or interrupted.
    std::size_t done = 0;
    while (done < image.size) {
        const ssize_t count = ::read(file.fd(), image.bytes.get() + done, image.size - done);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        if (count == 0)
            throw InOutError(InOutError::ReadBeyondEnd);
        done += static_cast<std::size_t>(count);
    }
    file.close();
    return image;
}

}  // namespace

SoundPlayer::SoundPlayer(sound::SoundService& service) : service_(service) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::PlayDemoSound(const std::string& fileName)
{
    SoundImage image = readSoundImage(fileName);
    // An empty image goes as no image at all, which the service takes as a stop.
    service_.sndPlaySound(image.bytes.get(), image.size, SND_ASYNC | SND_MEMORY | SND_LOOP);
    // Only now, with the request made, may the previous image go.
    image_ = std::move(image.bytes);
    imageSize_ = image.size;
}

void SoundPlayer::PlayReferenceTone(const std::string& fileName)
{
    service_.sndPlaySound(fileName.c_str(), 0, SND_ASYNC | SND_LOOP);
    image_.reset();
    imageSize_ = 0;
}

void SoundPlayer::StopSound()
{
    service_.sndPlaySound("", 0, SND_FILENAME);
    image_.reset();
    imageSize_ = 0;
}

}  // namespace tessary
