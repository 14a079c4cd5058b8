#include <dictionary/bigbuffer.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lumarko {

void adviseHugePages([[maybe_unused]] void *data, [[maybe_unused]] std::size_t bytes) noexcept
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where transparent huge pages are off this does nothing.
    ::madvise(data, bytes, MADV_HUGEPAGE);
#endif
}

} // namespace lumarko
