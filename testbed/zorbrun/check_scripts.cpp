#include <cctype>
#include "check_mods.h"

namespace zorbrun {

namespace {

// Lua's message of a syntax error begins with the script's name (cut to Lua's limit of a source
// name) and the line: "NAME:LINE: what". Without a line (a binary chunk, a file that cannot be
// read) the message is the script's as a whole.
void AddError(CModReport& report, const std::string& path, const std::string& error)
{
    for (size_t colon = error.find(':'); colon != std::string::npos; colon = error.find(':', colon + 1)) {
        size_t end = colon + 1;
        while (end < error.size() && std::isdigit(static_cast<unsigned char>(error[end])))
            ++end;
        if (end == colon + 1 || error.compare(end, 2, ": ") != 0)
            continue;
        report.Add({path, std::stoi(error.substr(colon + 1, end - colon - 1)), "", error.substr(end + 2),
            LineKind::DidNothing, nullptr});
        return;
    }
    report.Add({path, 0, "", error, LineKind::DidNothing, nullptr});
}

} // namespace

void CheckScripts(CModReport& report, testbed::Launcher& launcher)
{
    launcher.CompileScripts([&](const std::string& path, const std::string& error) {
        report.CountScript(path.substr(0, path.rfind('/')), error.empty());
        if (!error.empty())
            AddError(report, path, error);
    });
}

} // namespace zorbrun
