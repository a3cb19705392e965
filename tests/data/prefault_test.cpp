// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/prefault.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

bool kernelPopulatesForWriting()
{
#ifdef MADV_POPULATE_WRITE
    void* probe = ::mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool supported = ::madvise(probe, kPage, MADV_POPULATE_WRITE) == 0;
    ::munmap(probe, kPage);
    return supported;
#else
    return false;
#endif
}

}  // namespace

// A fresh mapping of 16 pages stands for a large block fresh from the system: each case backs a
// part of it, which must back the pages wholly inside the part and leave every byte as it was,
// also at the part's ragged edges.
TEST(PrefaultForWriting, BacksTheWholePagesOfTheBlockAndChangesNoByte)
{
    if (!kernelPopulatesForWriting())
        GTEST_SKIP() << "the kernel cannot populate memory for writing (Linux 5.14 and later can)";
    const struct {
        const char* name;
        std::size_t offset;  // from the mapping's start, in bytes
        std::size_t bytes;
        std::size_t firstBacked, lastBacked;  // pages expected to be backed, from 0; first > last: none
    } cases[] = {
        {"page-aligned", 0, 16 * kPage, 0, 15},
        {"starting 16 bytes into a page, as calloc's blocks do", 16, 10 * kPage, 1, 9},
        {"ending within a page", 2 * kPage, 3 * kPage + 100, 2, 4},
        {"within one page", kPage + 8, kPage - 16, 1, 0},
        {"empty", 3 * kPage, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t size = 16 * kPage;
        auto* block = static_cast<unsigned char*>(
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(block, MAP_FAILED);
        // A byte written before, at the part's start, which must survive.
        block[c.offset] = 0x5a;
        tessary::prefaultForWriting(block + c.offset, c.bytes);

        std::vector<unsigned char> resident(16);
        ASSERT_EQ(::mincore(block, size, resident.data()), 0) << errno;
        for (std::size_t page = c.firstBacked; page <= c.lastBacked; ++page)
            EXPECT_TRUE(resident[page] & 1) << "page " << page;
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(block[i], i == c.offset ? 0x5a : 0) << "byte " << i;
        ::munmap(block, size);
    }
}
