// Forgekit's side of HackReporter: one state record per module, kept for the tests.
#include <map>
#include "forgekit/testbed.h"
#include "forgekit/platform.h"

namespace {

std::map<std::string, fk::ReporterState>& Reporters()
{
    // Allocated once and never deleted, so a reporter destructed while the program shuts down
    // still finds a live map. Map entries don't move, so a state pointer handed out earlier
    // survives later insertions.
    static auto* reporters = new std::map<std::string, fk::ReporterState>;
    return *reporters;
}

fk::ReporterState* StateOf(HackReporter* reporter)
{
    for (auto& [module, state] : Reporters())
        if (state.object == reporter)
            return &state;
    return nullptr;
}

} // namespace

extern "C" {

void ZB_MEMBER HackReporterConstruct(HackReporter* reporter, const char* product, int first, int second)
{
    std::string module = platform::ModuleNameAt(reporter);
    fk::ReporterState& state = Reporters()[module];
    state = fk::ReporterState {};
    state.object = reporter;
    state.module = module;
    state.product = product;
    state.first = first;
    state.second = second;
    reporter->ForgekitPart[0] = 0x52455054; // "TPER": a constructed reporter
}

void ZB_MEMBER HackReporterDestruct(HackReporter* reporter)
{
    if (fk::ReporterState* state = StateOf(reporter)) {
        // The record outlives the reporter, so FindReporter can still show its failures; clearing
        // object stops StateOf from matching this address again.
        state->destroyed = true;
        state->object = nullptr;
    }
    reporter->ForgekitPart[0] = 0;
}

bool ZB_MEMBER ReporterFailed(HackReporter* reporter)
{
    fk::ReporterState* state = StateOf(reporter);
    return state && state->failed;
}

// Adds the message but leaves failed alone, so ReporterFailed answers as before.
int ZB_MEMBER ReportFailure(HackReporter* reporter, const char* message)
{
    if (fk::ReporterState* state = StateOf(reporter))
        state->failures.emplace_back(message);
    return 0;
}

} // extern "C"

namespace fk {

ReporterState* FindReporter(const std::string& module)
{
    auto found = Reporters().find(module);
    return found == Reporters().end() ? nullptr : &found->second;
}

} // namespace fk
