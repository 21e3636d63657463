#pragma once

// The launcher's pictures and sound are compiled into its static library as Qt resources
// (prefix "/launcher"); a static library's resources must be registered by a call.
namespace LauncherResources {

void ensureLoaded();

} // namespace LauncherResources
