#include "platform/runtime/FontConfigWarmUp.h"

#include <clocale>
#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

void readFontConfiguration()
{
    if (!FcInit())
        return;
    // The listing the toolkit's font database starts with: it maps the font
    // caches into the process, where the toolkit's own listing finds them.
    FcPattern* everyFont = FcPatternCreate();
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_FILE,
                                               FC_INDEX, FC_LANG, FC_CHARSET, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, everyFont, properties))
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(everyFont);
}

} // namespace

FontConfigWarmUp::FontConfigWarmUp()
{
    // The application object sets the user's locale as it starts, while the
    // thread may be reading decimal numbers in the configuration: the locale
    // is set first, so the application object's setting changes nothing.
    std::setlocale(LC_ALL, "");
    m_thread = std::thread(readFontConfiguration);
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

void FontConfigWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
