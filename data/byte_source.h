// Where the readers of outside files get their bytes: a file read with checked POSIX calls, or, in
// tests and fuzzers, any other source that can be fed in pieces or fail on cue.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tessary {

// The outcome of one read: bytes delivered, the end of the source (no bytes, no error), or a
// failure with the system's error number (no bytes).
struct ByteRead {
    std::size_t count = 0;
    int error = 0;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills the front of `into` with the next bytes; delivers at least one byte unless the source
    // has ended or failed. A failure does not end the source: the next call tries again.
    virtual ByteRead read(std::span<char> into) = 0;
};

// A file opened read-only. The descriptor is closed by close(), which reports a failure, or else
// by the destructor, which cannot; a reader that stops on an error leaves the closing to it.
class FileByteSource final : public ByteSource {
public:
    // Opens an existing file; isOpen() says whether that worked, openError() why not.
    explicit FileByteSource(const std::string& fileName);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int openError() const { return openError_; }
    ByteRead read(std::span<char> into) override;
    // Throws InOutError with the system's code when closing fails. Closing twice is harmless.
    void close();

private:
    int fd_ = -1;
    int openError_ = 0;
};

}  // namespace tessary
