/*
 * Passes the text of a caught failure to the module's reporter, at most once per kind.
 */
#include "frame/contained.h"
#include <cstdio>
#include "frame/frame.h"

namespace frame {

void ReportCaught(CaughtKind kind, const char* what) noexcept
{
    static bool reported[3] = {};
    bool& once = reported[static_cast<int>(kind)];
    // While the reporter already counts as failed, the kind stays unmarked.
    if (once || ReporterFailed(&Reporter()))
        return;
    once = true;
    char message[256];
    std::snprintf(message, sizeof message, "The module's work was cut short: %s", what);
    ReportFailure(&Reporter(), message);
}

} // namespace frame
