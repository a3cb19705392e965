// Where the matrix text reader gets its bytes: a file read with checked POSIX calls, or, in tests,
// any other source that can fail on cue.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tessary {

// The outcome of one read: bytes delivered, the end of the source (no bytes, no error), or a
// failure with the system's error number (no bytes).
struct TextRead {
    std::size_t count = 0;
    int error = 0;
};

class TextSource {
public:
    virtual ~TextSource() = default;
    // Fills the front of `into` with the next bytes; delivers at least one byte unless the source
    // has ended or failed. A failure does not end the source: the next call tries again.
    virtual TextRead read(std::span<char> into) = 0;
};

// A file opened read-only. The descriptor is closed by close(), which reports a failure, or else
// by the destructor, which cannot; a reader that stops on an error leaves the closing to it.
class FileTextSource final : public TextSource {
public:
    // Opens an existing file; isOpen() says whether that worked.
    explicit FileTextSource(const std::string& fileName);
    ~FileTextSource() override;
    FileTextSource(const FileTextSource&) = delete;
    FileTextSource& operator=(const FileTextSource&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    TextRead read(std::span<char> into) override;
    // Throws InOutError with the system's code when closing fails. Closing twice is harmless.
    void close();

private:
    int fd_ = -1;
};

}  // namespace tessary
