// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// For tests that put a FIFO where a file is expected: should opening it block, a writer that
// comes and goes releases the reader, so that the fault fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tessary::testing {

class FifoRelease {
public:
    explicit FifoRelease(std::string path)
        : thread_([path = std::move(path)](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                      ::close(fd);
              }
          })
    {
    }

private:
    std::jthread thread_;
};

}  // namespace tessary::testing
