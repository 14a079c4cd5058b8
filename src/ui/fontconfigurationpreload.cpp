#include <ui/fontconfigurationpreload.h>

#ifdef LUMARKO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <QtConcurrent/QtConcurrentRun>

namespace lumarko {

FontConfigurationPreload::FontConfigurationPreload()
{
#ifdef LUMARKO_FONTCONFIG
    // The default configuration, which the toolkit then finds loaded: FcInit
    // loads it once per process and returns at once after that.
    m_read = QtConcurrent::run([] { FcInit(); });
#endif
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    wait();
}

void FontConfigurationPreload::wait()
{
    m_read.waitForFinished();
}

} // namespace lumarko
