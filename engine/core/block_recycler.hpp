// An allocator that keeps the blocks it is given back and hands them out
// again: a deque used as a queue (particles born at the back, the oldest
// dropped at the front) frees a block and asks for a new one every few
// elements, which would be a trip to the heap many times a frame.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace sortie {

namespace detail {
// Blocks kept per size, for this thread; a few hundred at most, the rest go
// back to the heap. The lists are never destroyed: a container that outlives
// them at exit still gives its blocks back safely.
inline std::vector<void*>& recycled_blocks(std::size_t bytes) {
    constexpr std::size_t kKeep = 512;
    using Lists = std::vector<std::pair<std::size_t, std::vector<void*>>>;
    thread_local Lists* lists = new Lists();
    for (auto& [size, list] : *lists)
        if (size == bytes) return list;
    lists->emplace_back(bytes, std::vector<void*>());
    lists->back().second.reserve(kKeep);
    return lists->back().second;
}
}  // namespace detail

template <class T>
struct BlockRecycler {
    using value_type = T;
    BlockRecycler() = default;
    template <class U>
    BlockRecycler(const BlockRecycler<U>&) noexcept {}

    T* allocate(std::size_t n) {
        auto& list = detail::recycled_blocks(n * sizeof(T));
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return static_cast<T*>(p);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        auto& list = detail::recycled_blocks(n * sizeof(T));
        if (list.size() < list.capacity()) list.push_back(p);
        else ::operator delete(p);
    }
    template <class U>
    bool operator==(const BlockRecycler<U>&) const noexcept { return true; }
};

}  // namespace sortie
