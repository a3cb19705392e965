// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a child process with mounts of its own, so that the test can put a
// tiny or a read-only file system under a folder of its own without touching the machine's: a
// mount namespace, inside a user namespace when the test does not run as root. The mounts vanish
// with the child, so the piece checks its own outcome and hands back a verdict.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessary::testing {

struct ChildRun {
    bool available = false;  // false: the system allows no namespace here, nothing ran
    std::string verdict;     // what the piece found wrong; empty when everything held
};

namespace detail {

inline bool writeWhole(const char* path, const std::string& text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(file) == 0 && written;
}

inline bool enterPrivateMounts()
{
    if (::geteuid() == 0)
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const std::string uid = std::to_string(::geteuid());
    const std::string gid = std::to_string(::getegid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeWhole("/proc/self/setgroups", "deny")
           && writeWhole("/proc/self/uid_map", "0 " + uid + " 1") && writeWhole("/proc/self/gid_map", "0 " + gid + " 1")
           && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace detail

// The piece runs in a forked child: it may mount (tmpfs, remount read-only) when asked for mounts,
// or give up rights, and must not use GoogleTest's assertions, which would not reach the parent.
inline ChildRun runInChild(const std::function<std::string()>& piece, bool withOwnMounts = true)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {true, "no pipe to the child"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string report = !withOwnMounts || detail::enterPrivateMounts() ? "R" + piece() : "U";
        [[maybe_unused]] const ssize_t sent = ::write(pipe[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (report.empty())
        return {true, "the child ended without a verdict"};
    return {report[0] == 'R', report.substr(1)};
}

// Mounts a tmpfs of the given size (bytes) at folder, in the child's namespace.
inline bool mountSmallDisk(const std::string& folder, std::size_t bytes)
{
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tessary-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

inline bool remountReadOnly(const std::string& folder)
{
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace tessary::testing
