// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the readers of outside files get their bytes: a file read with checked POSIX calls, or, in
// tests and fuzzers, any other source that can be fed in pieces or fail on cue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// A regular file opened read-only: the one way the program opens files it is handed by name.
// The open never blocks (a FIFO in the file's place would hold it until a writer came), and
// anything that is not a regular file (a folder, a FIFO, a device, a link to one) counts as a file
// that cannot be opened, with EACCES: reading it could block, never end or fail only half-way.
// The descriptor is closed by close(), which reports a failure, or else by the destructor, which
// cannot; a reader that stops on an error leaves the closing to it.
class FileByteSource final : public ByteSource {
public:
    // Opens an existing file; isOpen() says whether that worked, openError() why not.
    explicit FileByteSource(const std::string& fileName);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int openError() const { return openError_; }
    // The file's size in bytes when it was opened; 0 when it is not open.
    std::uint64_t size() const { return size_; }
    ByteRead read(std::span<char> into) override;
    // Reads up to into.size() bytes from `offset` without moving the position read() goes on
    // from; fewer only at the end of the file. Throws InOutError when the system fails.
    std::size_t readAt(std::uint64_t offset, std::span<char> into);
    // Throws InOutError with the system's code when closing fails. Closing twice is harmless.
    void close();

private:
    int fd_ = -1;
    int openError_ = 0;
    std::uint64_t size_ = 0;
};

// The whole contents of a file in one block of exactly its size.
struct WholeFile {
    std::unique_ptr<std::byte[]> bytes;  // null for an empty file
    std::size_t size = 0;

    std::span<const std::byte> view() const { return {bytes.get(), size}; }
};

// Reads an open file whole, from its start, with as few reads as the system allows, and closes
// it. A file larger than `maxBytes` is refused before anything is allocated. Throws InOutError
// (ReadBeyondEnd when the file holds fewer bytes than its size said) and OutOfMemoryError (the
// block cannot be had, or the file exceeds `maxBytes`).
WholeFile readWholeFile(FileByteSource& file, std::uint64_t maxBytes);

}  // namespace tessary
