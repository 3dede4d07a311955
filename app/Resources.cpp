/*
 * Registers the brisolt resource bundle at most once, however often called.
 */
#include "app/Resources.h"

#include <QtGlobal>

void initApplicationResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(brisolt);
        return true;
    }();
    Q_UNUSED(registered);
}
