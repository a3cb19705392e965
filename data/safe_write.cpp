// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_write.h"

#include <array>
#include <cerrno>
#include <functional>
#include <random>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessary {

WriteError::WriteError(const std::filesystem::path& path, int errorNumber) : WriteError(path, errorNumber, {}) {}

WriteError::WriteError(const std::filesystem::path& path, int errorNumber, const std::string& aftermath)
    : Error("Cannot write \"" + path.string() + "\": " + std::generic_category().message(errorNumber)
            + (aftermath.empty() ? "" : "; " + aftermath)),
      errorNumber_(errorNumber)
{
}

std::string temporaryNamePrefix(const std::filesystem::path& target)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + std::string at -O3.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".part-";
    return prefix;
}

namespace {

constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
// Names are drawn until one is free; this many taken in a row means something else is wrong.
constexpr int kNameAttempts = 100;

std::filesystem::path folderOf(const std::filesystem::path& target)
{
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

bool isOurTemporary(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix))
        return false;
    return name.substr(prefix.size()).find_first_not_of(kSuffixLetters) == std::string_view::npos;
}

// A save that was killed leaves its temporary behind; the names are unique, so it would never be
// reused, but it would pile up beside the user's files.
void removeLeftovers(const std::filesystem::path& target)
{
    const std::string prefix = temporaryNamePrefix(target);
    DIR* folder = opendir(folderOf(target).c_str());
    if (!folder)
        return;  // creating the temporary will say why the folder cannot be used
    while (const dirent* entry = readdir(folder))
        if (isOurTemporary(entry->d_name, prefix))
            unlinkat(dirfd(folder), entry->d_name, 0);  // removes a link itself, never its target
    closedir(folder);
}

std::string randomSuffix()
{
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixLetters.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& letter : suffix)
        letter = kSuffixLetters[pick(generator)];
    return suffix;
}

// A fresh name beside the target under its temporary pattern, handed to `take` until it takes one
// (returns true) or fails for another reason than the name being taken (returns false, errno set).
bool takeFreshName(const std::filesystem::path& target, std::filesystem::path& taken,
                   const std::function<bool(const std::filesystem::path&)>& take)
{
    const std::filesystem::path folder = folderOf(target);
    const std::string prefix = temporaryNamePrefix(target);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::filesystem::path candidate = folder / (prefix + randomSuffix());
        if (take(candidate)) {
            taken = std::move(candidate);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// One file being written under its temporary name; removed again unless it was renamed.
class Temporary {
public:
    explicit Temporary(std::filesystem::path target) : target_(std::move(target)) {}
    Temporary(Temporary&& other) noexcept
        : target_(std::move(other.target_)), path_(std::move(other.path_)), descriptor_(other.descriptor_)
    {
        other.path_.clear();
        other.descriptor_ = -1;
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    // O_EXCL creates the file new or fails: an existing name, a link included (O_NOFOLLOW makes
    // that plain even for a dangling one), is never opened.
    void create()
    {
        const bool created = takeFreshName(target_, path_, [this](const std::filesystem::path& candidate) {
            descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            return descriptor_ >= 0;
        });
        if (!created)
            fail(errno);
        keepModeOfTarget();
    }

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        // A full disk can show only here, when the data reaches it, or at the close.
        if (::fsync(descriptor_) != 0)
            fail(errno);
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0)
            fail(errno);
    }

    // 0, or the reason the rename failed.
    int renameOverTarget(const RenameFile& renameFile)
    {
        if (renameFile(path_.c_str(), target_.c_str()) != 0)
            return errno;
        path_.clear();
        return 0;
    }

    [[noreturn]] void fail(int errorNumber) const { throw WriteError(target_, errorNumber); }

    const std::filesystem::path& target() const { return target_; }

private:
    // A replaced file keeps who may read it; a new one gets what the user's umask allows.
    void keepModeOfTarget()
    {
        struct stat old {};
        if (::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(descriptor_, old.st_mode & 07777);
    }

    std::filesystem::path target_;
    std::filesystem::path path_;
    int descriptor_ = -1;
};

// The file a target held before a set was renamed over it, under a second name (a hard link, which
// costs no copy), so that the set can be put back if a later rename of the set fails. Removed when
// it is no longer needed.
class OldFile {
public:
    explicit OldFile(std::filesystem::path target) : target_(std::move(target))
    {
        struct stat old {};
        existed_ = ::lstat(target_.c_str(), &old) == 0;
        // A link at the target is kept as the link; linkat() without AT_SYMLINK_FOLLOW does not
        // follow it. A file system without hard links keeps no second name: see putBack().
        if (existed_)
            takeFreshName(target_, kept_, [this](const std::filesystem::path& candidate) {
                return ::linkat(AT_FDCWD, target_.c_str(), AT_FDCWD, candidate.c_str(), 0) == 0;
            });
    }
    OldFile(OldFile&& other) noexcept
        : target_(std::move(other.target_)), kept_(std::move(other.kept_)), existed_(other.existed_)
    {
        other.kept_.clear();
    }
    OldFile(const OldFile&) = delete;
    OldFile& operator=(const OldFile&) = delete;
    ~OldFile()
    {
        if (!kept_.empty())
            ::unlink(kept_.c_str());
    }

    // Undoes the rename over the target: the old file back under its name, or the new file gone
    // where there was none. False when the target keeps the new file.
    bool putBack(const RenameFile& renameFile)
    {
        if (!existed_)
            return ::unlink(target_.c_str()) == 0 || errno == ENOENT;
        if (kept_.empty() || renameFile(kept_.c_str(), target_.c_str()) != 0)
            return false;
        kept_.clear();
        return true;
    }

private:
    std::filesystem::path target_;
    std::filesystem::path kept_;
    bool existed_ = false;
};

// After the rename of set[failed] failed: the ones before it back as they were, as far as that
// can be done. Returns what the user must know of the rest, empty when all are back.
std::string putBackRenamed(std::span<const FileToWrite> set, std::vector<OldFile>& oldFiles, std::size_t failed,
                           const RenameFile& renameFile)
{
    std::string replaced;
    for (std::size_t i = 0; i < failed; ++i)
        if (!oldFiles[i].putBack(renameFile))
            replaced += (replaced.empty() ? "" : ", ") + ("\"" + set[i].path.string() + "\"");
    return replaced.empty() ? std::string() : "these files were replaced nonetheless: " + replaced;
}

// rename() would fail only after the other files of a set were in place.
void refuseFolderAtTarget(const std::filesystem::path& target)
{
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        throw WriteError(target, EISDIR);
}

// The renames themselves are on the disk only once their folder is.
void syncFolder(const std::filesystem::path& target)
{
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace

void writeFileSafely(const std::filesystem::path& path, std::string_view bytes)
{
    const FileToWrite file{path, bytes};
    writeFilesSafely(std::span(&file, 1));
}

void writeFilesSafely(std::span<const FileToWrite> files, const RenameFile& renameFile)
{
    for (const FileToWrite& file : files)
        refuseFolderAtTarget(file.path);
    std::vector<Temporary> temporaries;
    temporaries.reserve(files.size());
    for (const FileToWrite& file : files) {
        removeLeftovers(file.path);
        Temporary& temporary = temporaries.emplace_back(file.path);
        temporary.create();
        temporary.write(file.bytes);
    }
    std::vector<OldFile> oldFiles;
    oldFiles.reserve(files.size());
    for (const FileToWrite& file : files)
        oldFiles.emplace_back(file.path);
    for (std::size_t i = 0; i < temporaries.size(); ++i)
        if (const int reason = temporaries[i].renameOverTarget(renameFile))
            throw WriteError(files[i].path, reason, putBackRenamed(files, oldFiles, i, renameFile));
    for (const Temporary& temporary : temporaries)
        syncFolder(temporary.target());
}

}  // namespace tessary
