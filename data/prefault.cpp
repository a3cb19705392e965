// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace tessary {

void prefaultForWriting(void* begin, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    // Only pages that lie wholly in the block: the pages at its edges may be shared with memory
    // the block does not own, and are left to fault on their own.
    static const std::uintptr_t pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (start + bytes) & ~(pageSize - 1);
    if (bytes == 0 || first >= end)
        return;
    // Linux 5.14 and later; an older kernel answers EINVAL and the writes fault as before.
    (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace tessary
