#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <utility>

namespace lumarko {

// Asks the system to back [data, data + bytes) by huge pages where it can.
void adviseHugePages(void *data, std::size_t bytes) noexcept;

inline constexpr std::size_t hugePageBytes = std::size_t{2} << 20;
// From this size on a block is rounded up to whole huge pages: a dictionary
// of about a megabyte (the shipped ones are just under) is read into one
// huge page instead of 250 small ones, each with its page fault
// (bench/README.md has the cost). A block just above the limit takes four
// times its size in memory.
inline constexpr std::size_t hugePageThreshold = hugePageBytes / 4;

// Allocator for the few buffers that grow with a dictionary (its text, its
// lines, the ordering rows). Large blocks are asked to live in huge pages,
// which makes the first touch of tens of megabytes several times cheaper, and
// a vector's elements are default-initialised, so a vector that is about to
// be written whole is not zeroed first. (A TextBuffer's resize() still fills
// with zeros: std::basic_string writes its characters itself, never through
// the allocator.) Both only save time: bench/README.md has the cost.
template<typename T>
class BigBufferAllocator
{
public:
    using value_type = T;

    BigBufferAllocator() noexcept = default;
    template<typename U>
    BigBufferAllocator(const BigBufferAllocator<U> &) noexcept
    {}

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < hugePageThreshold)
            return static_cast<T *>(::operator new(bytes));
        const std::size_t rounded = (bytes + hugePageBytes - 1) & ~(hugePageBytes - 1);
        void *data = ::operator new(rounded, std::align_val_t{hugePageBytes});
        adviseHugePages(data, rounded);
        return static_cast<T *>(data);
    }

    void deallocate(T *data, std::size_t count) noexcept
    {
        if (count * sizeof(T) < hugePageThreshold)
            ::operator delete(data);
        else
            ::operator delete(data, std::align_val_t{hugePageBytes});
    }

    template<typename U>
    void construct(U *at) noexcept(noexcept(::new (static_cast<void *>(at)) U))
    {
        ::new (static_cast<void *>(at)) U;
    }
    template<typename U, typename... Args>
    void construct(U *at, Args &&...args)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }

    template<typename U>
    bool operator==(const BigBufferAllocator<U> &) const noexcept
    {
        return true;
    }
};

// A dictionary's whole text.
using TextBuffer = std::basic_string<char, std::char_traits<char>, BigBufferAllocator<char>>;

} // namespace lumarko
