#include <ui/fontconfigurationpreload.h>

#ifdef LUMARKO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace lumarko {

FontConfigurationPreload::FontConfigurationPreload()
{
#ifdef LUMARKO_FONTCONFIG
    // The default configuration, which the toolkit then finds loaded: FcInit
    // loads it once per process and returns at once after that.
    m_read = std::async(std::launch::async, [] { FcInit(); });
#endif
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    wait();
}

void FontConfigurationPreload::wait()
{
    if (m_read.valid())
        m_read.get();
}

} // namespace lumarko
