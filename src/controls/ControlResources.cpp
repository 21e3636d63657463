/*
 * Registers the picture resources on the first ensureLoaded call and does nothing on later ones.
 */
#include "ControlResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE does not work inside a namespace, so it has this file-level function.
static void initControlResources()
{
    Q_INIT_RESOURCE(controls);
}

namespace ControlResources {

void ensureLoaded()
{
    static const bool loaded = (initControlResources(), true);
    Q_UNUSED(loaded);
}

} // namespace ControlResources
