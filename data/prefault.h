// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Backing a block with memory before it is filled.
#pragma once

#include <cstddef>

namespace tessary {

// Has the system back the whole pages of [begin, begin + bytes) with writable memory in one call,
// as writing each of them would, without changing a byte of the block. A block fresh from the
// system (calloc's large blocks are) otherwise costs one page fault per 4 KiB page at its first
// write, and on a virtual machine a fault costs more than the writing. Only a hint: where the
// system cannot do it, nothing happens and the writes fault as before.
void prefaultForWriting(void* begin, std::size_t bytes);

}  // namespace tessary
