// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A PulseAudio server of a test's own: its own runtime folder and socket, one 48 kHz null sink,
// no other clients. Started in the constructor, ended in the destructor.
#pragma once

#include "../support/temporary_folder.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessary::testing {

class PrivateSoundServer {
public:
    PrivateSoundServer() : folder_("tessary-sound-server")
    {
        if (folder_.path().empty())
            return;
        const std::filesystem::path socket = folder_.path() / "server.sock";
        const std::string runtime = folder_.path().string();
        const std::string protocol = "module-native-protocol-unix socket=" + socket.string() + " auth-anonymous=1";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("PULSE_RUNTIME_PATH", runtime.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            ::setenv("HOME", runtime.c_str(), 1);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                     "--disallow-exit", "-L", protocol.c_str(), "-L",
                     "module-null-sink sink_name=test rate=48000 channels=2", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The socket appears once the server takes clients; a server that is missing or fails
        // ends first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
            if (pid_ < 0 || ::waitpid(pid_, nullptr, WNOHANG) != 0) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (std::filesystem::exists(socket))
            address_ = "unix:" + socket.string();
    }

    ~PrivateSoundServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Empty when no server could be started (pulseaudio missing, or it would not come up).
    const std::string& address() const { return address_; }

private:
    TemporaryFolder folder_;
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace tessary::testing
