// The core's records and arrays are plain blocks from malloc. These own one until it is handed on.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace plexum::detail {

struct free_block {
    void operator()(void* block) const { std::free(block); }
};

template <class T>
using malloc_ptr = std::unique_ptr<T, free_block>;

/// Room for `count` values, all zero; never null. Throws std::bad_alloc.
template <class T>
[[nodiscard]] T* allocate_zeroed(std::size_t count = 1) {
    void* block = std::calloc(std::max<std::size_t>(count, 1), sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
}

/// Gives back what lies beyond the first `count` values, where the allocator can.
template <class T>
void shrink_block(T*& block, std::size_t count) {
    void* smaller = std::realloc(block, std::max<std::size_t>(count, 1) * sizeof(T));
    if (smaller != nullptr) block = static_cast<T*>(smaller);
}

}  // namespace plexum::detail
