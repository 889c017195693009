// The testbed's draw-call recorder: one whole frame (messages 32, 33 and 22) of every Peerglass
// page on a cleared record, with the number of calls it records and the time per recorded call.
// Run under callgrind, the inclusive instructions of the recording entry points divided by
// their calls give the recorder's instructions per recorded call.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "forgekit/render.h"
#include "forgekit/world.h"
#include "overlay_session.h"

namespace {

void RecordedFrame(benchmark::State& state, OverlaySession* session, size_t page)
{
    session->Show(page);
    for (auto _ : state)
        session->Frame();
    const auto calls = static_cast<double>(fk::DrawCalls().size());
    state.counters["calls"] = calls;
    state.counters["per call"] = benchmark::Counter(
        calls * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    fk::LoadWorld(ZORB_SAMPLE_WORLD);
    OverlaySession session({"Peerglass"});
    const std::vector<std::string> pages = session.Pages();
    for (size_t i = 0; i < pages.size(); ++i)
        benchmark::RegisterBenchmark(("RecordedFrame/" + pages[i]).c_str(), RecordedFrame, &session, i + 1)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
