#pragma once

// The controls' pictures are compiled into the static library as Qt resources; a static
// library's resources must be registered by a call, which this does once.
namespace ControlResources {

void ensureLoaded();

} // namespace ControlResources
