/*
 * Registers the compiled-in resources on the first call; the function-local static makes later
 * calls do nothing.
 */
#include "LauncherResources.h"

#include <QtGlobal>

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void initLauncherResources()
{
    Q_INIT_RESOURCE(launcher);
}

namespace LauncherResources {

void ensureLoaded()
{
    static const bool loaded = (initLauncherResources(), true);
    Q_UNUSED(loaded);
}

} // namespace LauncherResources
