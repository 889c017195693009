// One overlay frame (message 22: the page's text built and drawn) for every page in Peerglass's
// list. Forgekit only records the drawing calls, so the time is Peerglass's own work plus the
// recording. One more benchmark also rasterises the Position page's frame, for reference.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "forgekit/render.h"
#include "forgekit/world.h"
#include "launcher.h"
#include "renderer/rasteriser.h"

namespace {

constexpr int KeyT = 84;
constexpr int OverlayMessage = 22;
const std::wstring Header = L"Debug mode: ";

std::wstring DrawnText()
{
    const auto& calls = fk::DrawCalls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->op == "DrawText")
            return it->text;
    return L"";
}

std::string PageName(const std::wstring& text)
{
    const size_t end = text.find(L" (");
    if (text.rfind(Header, 0) != 0 || end == std::wstring::npos)
        return "";
    const std::wstring name = text.substr(Header.size(), end - Header.size());
    return std::string(name.begin(), name.end());
}

// Peerglass started with its pages built, and the index of the page it shows.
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

    std::wstring DrawOverlay()
    {
        fk::ClearDrawCalls();
        launcher_.Send(OverlayMessage, nullptr);
        return DrawnText();
    }

    // The page names in list order, walking once round from the off entry.
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        for (Next(); shown_ != 0; Next())
            pages.push_back(PageName(DrawOverlay()));
        return pages;
    }

    void Show(size_t index)
    {
        while (shown_ != index)
            Next();
    }

private:
    void Next()
    {
        launcher_.Key(KeyT);
        ++shown_;
        if (DrawOverlay().empty())
            shown_ = 0;
    }

    testbed::Launcher launcher_;
    size_t shown_ = 0;
};

void Overlay(benchmark::State& state, Session* session, size_t index)
{
    session->Show(index);
    for (auto _ : state)
        session->DrawOverlay();
    state.counters["characters"] = static_cast<double>(DrawnText().size());
}

void OverlayRasterised(benchmark::State& state, Session* session, size_t index)
{
    session->Show(index);
    for (auto _ : state) {
        session->DrawOverlay();
        const renderer::Image image = renderer::Rasterise(fk::DrawCalls(), fk::DisplayWidthPixels(),
                                                          fk::DisplayHeightPixels(), fk::MainCamera());
        benchmark::DoNotOptimize(image.Pixels().data());
    }
}

// "--world=FILE" chooses the world the pages read; the sample world by default.
std::string TakeWorldArgument(int& argc, char** argv)
{
    const std::string option = "--world=";
    std::string world = ZORB_SAMPLE_WORLD;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) == 0)
            world = argument.substr(option.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return world;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string world = TakeWorldArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    fk::LoadWorld(world);
    Session session;
    const std::vector<std::string> pages = session.Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        benchmark::RegisterBenchmark(("Overlay/" + pages[i]).c_str(), Overlay, &session, i + 1)
            ->Unit(benchmark::kMicrosecond);
        if (pages[i] == "position")
            benchmark::RegisterBenchmark("OverlayRasterised/position", OverlayRasterised, &session, i + 1)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
