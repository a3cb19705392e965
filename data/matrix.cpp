// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "matrix.h"

#include "errors.h"

#include <cstddef>
#include <limits>
#include <new>

#include <sys/mman.h>

namespace {

// Storage of this size or more is mapped with its pages present from the start. The eleven demo
// data sets are 256 KiB each: filling storage page by page costs one page fault per 4 KiB, which
// is a good part of the start-up on some virtual machines; a populated mapping costs one call.
constexpr std::size_t kMappedStorageBytes = 64 * 1024;

// The address sanitizer watches heap blocks only, so its builds keep the matrix on the heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLargeStorage = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLargeStorage = false;
#else
constexpr bool kMapLargeStorage = true;
#endif
#else
constexpr bool kMapLargeStorage = true;
#endif

}  // namespace

TMatrix::TMatrix(int32_t rows, int32_t columns)
    : rowCount_(rows), colCount_(columns), elements_(nullptr, StorageRelease{})
{
    if (rows == 0 || columns == 0)
        throw tessary::ELoCompError("not enough memory on heap");
    // Negative counts, and counts whose storage would not fit the address range, can get no storage.
    if (rows < 0 || columns < 0
        || static_cast<std::size_t>(rows) > std::numeric_limits<std::size_t>::max() / sizeof(double)
                                                / static_cast<std::size_t>(columns))
        throw tessary::OutOfMemoryError();
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    const std::size_t bytes = count * sizeof(double);
    if (kMapLargeStorage && bytes >= kMappedStorageBytes) {
        // Anonymous pages are zero already.
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (mapped == MAP_FAILED)
            throw tessary::OutOfMemoryError();
        elements_ = std::unique_ptr<double[], StorageRelease>(static_cast<double*>(mapped), StorageRelease{bytes});
        return;
    }
    elements_.reset(new (std::nothrow) double[count]());
    if (!elements_)
        throw tessary::OutOfMemoryError();
}

TMatrix::~TMatrix() = default;

void TMatrix::StorageRelease::operator()(double* elements) const
{
    if (mappedBytes > 0)
        munmap(elements, mappedBytes);
    else
        delete[] elements;
}
