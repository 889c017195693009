#pragma once
// --watch: the session again after each change of a mod file or of the world file.
#include <functional>
#include "options.h"

namespace zorbrun {

// Runs SESSION, then, each time a file under the mod folders or the world file changes, prints
// the --check-mods lines of the files that changed and runs SESSION again; a failed run is
// reported and watching goes on. Ends on SIGINT (Ctrl-C) with status 0.
int Watch(const Options& options, const std::function<void()>& session);

} // namespace zorbrun
