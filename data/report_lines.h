// The report file as lines of 8-bit text: where the bytes come from, and how they are cut into
// lines.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace tessary {

// The bytes of one report, in order. The line reader takes them through this interface so that
// tests and the fuzzer can feed it from memory, in chunks of any size, or fail it part-way.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills the front of buffer with the next bytes and returns how many; 0 only at the physical
    // end. A failure raises tessary::InOutError.
    virtual std::size_t read(std::span<char> buffer) = 0;
};

// A file opened read-only by name. Every system call is checked and raises tessary::InOutError
// with the code its errno stands for.
class FileByteSource final : public ByteSource {
public:
    explicit FileByteSource(const std::string& fileName);
    // Closes the file if close() has not: the path an earlier error takes, which is the one to
    // report, so a failure to close here is not.
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    std::size_t read(std::span<char> buffer) override;

    // The closing of the normal path, checked like every other call.
    void close();

private:
    int fd_ = -1;
};

// Cuts a report's text into lines:
// - a carriage return (13) ends a line; a line feed (10) right after it belongs to that line end;
//   any other line feed is an ordinary character of the line;
// - byte 26 ends the text, as does the physical end; nothing after a 26 is read;
// - the text after the last line end is a last line when it is not empty, so a text that ends
//   with a line end yields no empty line after it, and an empty text yields no lines;
// - a line has no length limit.
// The source is read through a fixed buffer, never further than the line asked for needs.
class LineReader {
public:
    explicit LineReader(ByteSource& source) : source_(source) {}

    // Puts the next line into line and returns true, or returns false when the text has ended.
    // Errors of the source pass through; the lines returned before stay valid.
    bool readLine(std::string& line);

private:
    bool textContinues();
    bool refill();

    ByteSource& source_;
    std::array<char, 8192> buffer_;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    // The line feed that may follow a carriage return is looked for only when the next line is
    // asked for, so that a line is complete without reading past its end.
    bool afterCarriageReturn_ = false;
    bool ended_ = false;
};

}  // namespace tessary
