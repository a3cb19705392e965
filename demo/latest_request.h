// SPDX-FileCopyrightText: 2027 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worker's mailbox of one request: the user-interface thread puts requests in, each replacing
// one the worker has not taken yet (an older request nobody started is never computed), and the
// worker takes them one at a time, waiting while there is none, until the mailbox is closed.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace tessary {

template <class Request>
class LatestRequest {
public:
    // Any thread.
    void put(Request request)
    {
        {
            const std::lock_guard lock(mutex_);
            pending_ = std::move(request);
        }
        wake_.notify_one();
    }

    // Any thread: take() returns nothing from now on, and a request still waiting is dropped.
    void close()
    {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
            pending_.reset();
        }
        wake_.notify_all();
    }

    // The worker: the next request, once there is one; nothing once the mailbox is closed.
    std::optional<Request> take()
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return closed_ || pending_; });
        if (closed_)
            return std::nullopt;
        std::optional<Request> request = std::move(pending_);
        pending_.reset();
        return request;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;
    bool closed_ = false;
};

}  // namespace tessary
