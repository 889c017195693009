// The testbed's draw-call recorder: one whole frame (messages 32, 33 and 22) of every Peerglass
// page on a cleared record, with the number of calls it records and the time per recorded call.
// Run under callgrind, the inclusive instructions of the recording entry points divided by
// their calls give the recorder's instructions per recorded call.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "forgekit/render.h"
#include "forgekit/world.h"
#include "launcher.h"

namespace {

constexpr int KeyT = 84;
const std::wstring Header = L"Debug mode: ";

// The shown page's name, from the header of the overlay's text.
std::string PageName()
{
    const std::wstring text = fk::OverlayPageText(fk::DrawCalls());
    const size_t end = text.find(L" (");
    if (text.rfind(Header, 0) != 0 || end == std::wstring::npos)
        return "";
    return std::string(text.begin() + static_cast<std::ptrdiff_t>(Header.size()),
                       text.begin() + static_cast<std::ptrdiff_t>(end));
}

// Peerglass started on the sample world, stepped through its pages with T.
class Session {
public:
    Session() : launcher_(ZORB_PLUGIN_DIR)
    {
        launcher_.Load({"Peerglass"});
        launcher_.Start();
        launcher_.BuildPages();
    }
    ~Session()
    {
        launcher_.Stop();
        launcher_.Shutdown();
    }

    void Frame()
    {
        fk::ClearDrawCalls();
        launcher_.Frame();
    }

    // The page names after the off entry, walking once round.
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        for (Next(); !fk::OverlayPageText(fk::DrawCalls()).empty(); Next())
            pages.push_back(PageName());
        return pages;
    }

    void Next()
    {
        launcher_.Key(KeyT);
        Frame();
    }

private:
    testbed::Launcher launcher_;
};

void RecordedFrame(benchmark::State& state, Session* session, size_t page)
{
    for (size_t i = 0; i < page; ++i)
        session->Next();
    for (auto _ : state)
        session->Frame();
    const auto calls = static_cast<double>(fk::DrawCalls().size());
    state.counters["calls"] = calls;
    state.counters["per call"] =
        benchmark::Counter(calls * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    while (!fk::OverlayPageText(fk::DrawCalls()).empty())
        session->Next();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    fk::LoadWorld(ZORB_SAMPLE_WORLD);
    Session session;
    const std::vector<std::string> pages = session.Pages();
    for (size_t i = 0; i < pages.size(); ++i)
        benchmark::RegisterBenchmark(("RecordedFrame/" + pages[i]).c_str(), RecordedFrame, &session, i + 1)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
