// One whole frame (messages 32, 33 and 22: the world drawing, the page's text built and drawn,
// its screen labels) for every page in Peerglass's list. Forgekit only records the drawing calls,
// so the time is Peerglass's own work plus the testbed's; a second pass with the testbed's time
// counted splits the two. Every text the frame draws (the page text and each label) is also
// formatted with swprintf alone, piece by piece, as the first baseline Peerglass's share is
// compared with; the second ("Floor") adds a replay of the host calls the frame made (its drawing
// calls and the logged others: the blocks it made and freed and the launcher's bracket of each
// drawing message among them), with the testbed's time inside them taken out the same way.
// The judged figure is the whole frame against the whole floor, both timed with the clock off.
// HeaderPageProbe adds a page of the header line alone: its frame is the overlay's fixed cost.
// One more benchmark rasterises the Position page's frame, for reference.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cwchar>
#include <cwctype>
#include <map>
#include <string>
#include <vector>
#include "forgekit/host_calls.h"
#include "forgekit/render.h"
#include "forgekit/testbed.h"
#include "forgekit/testbed_time.h"
#include "forgekit/world.h"
#include "frame_replay.h"
#include "overlay_session.h"
#include "renderer/rasteriser.h"
#include "reported_runs.h"

namespace {

// What each page's frame costs, split into Peerglass's share and the testbed's, in microseconds.
struct FrameShares {
    double module = 0;
    double testbed = 0;
};
std::map<std::string, FrameShares> shares;
std::map<std::string, double> swprintfTimes;
std::map<std::string, double> floorTimes;

// The times Google Benchmark reports, in microseconds, by benchmark (the whole frame and the
// whole floor are each timed with the testbed's clock off).
class CReportedTimes : public benchmark::ConsoleReporter {
public:
    // Without colours, so that the summary lines after the table begin with their own text.
    CReportedTimes() : ConsoleReporter(OO_Tabular) { }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (CountsForRatio(run))
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};
std::map<std::string, size_t> drawCalls;

// The testbed's part of runs of the work, as a fraction of their whole time.
template <typename Work>
double TestbedFraction(Work work)
{
    constexpr int Runs = 2000;
    fk::CountTestbedTime(true);
    const uint64_t testbedBefore = fk::TestbedTicks();
    const uint64_t start = fk::Ticks();
    for (int i = 0; i < Runs; ++i)
        work();
    const uint64_t total = fk::Ticks() - start;
    fk::CountTestbedTime(false);
    return static_cast<double>(fk::TestbedTicks() - testbedBefore) / static_cast<double>(total);
}

void Overlay(benchmark::State& state, OverlaySession* session, size_t index, const std::string& page)
{
    session->Show(index);
    const uint64_t blocksBefore = fk::AllocatedBlocks();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        session->Frame();
    state.counters["blocks"]
        = static_cast<double>(fk::AllocatedBlocks() - blocksBefore) / static_cast<double>(state.iterations());
    const double frame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
    const double testbed = TestbedFraction([session] { session->Frame(); });
    shares[page] = {frame * (1 - testbed), frame * testbed};
    state.counters["characters"] = static_cast<double>(fk::OverlayPageText(fk::DrawCalls()).size());
    state.counters["Peerglass us"] = shares[page].module;
    state.counters["testbed us"] = shares[page].testbed;
    drawCalls[page] = fk::DrawCalls().size();
}

// Every text the frame draws, each once: a drop shadow draws the text before it again.
std::vector<std::wstring> FrameTexts()
{
    std::vector<std::wstring> texts;
    for (const fk::DrawCall& call : fk::DrawCalls())
        if (!call.text.empty() && (texts.empty() || texts.back() != call.text))
            texts.push_back(call.text);
    return texts;
}

// A page's text as swprintf would make it: literal text, each followed by one number in the
// form the text shows it in.
struct Piece {
    enum Form { Text, Integer, Fixed, General, Hex };
    std::wstring literal;
    Form form = Text;
    double number = 0;
    uint32_t word = 0;
};

bool StartsNumber(const std::wstring& text, size_t i)
{
    if (std::iswdigit(text[i]))
        return true;
    return text[i] == L'-' && i + 1 < text.size() && std::iswdigit(text[i + 1]);
}

Piece::Form FormOf(const std::wstring& number)
{
    const size_t point = number.find(L'.');
    if (number.find_first_of(L"eE") != std::wstring::npos)
        return Piece::General;
    if (point == std::wstring::npos)
        return Piece::Integer;
    return number.size() - point - 1 == 6 ? Piece::Fixed : Piece::General;
}

std::vector<Piece> Pieces(const std::wstring& text)
{
    std::vector<Piece> pieces(1);
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, L"0x") == 0 && i + 2 < text.size() && std::iswxdigit(text[i + 2])) {
            const size_t end = text.find_first_not_of(L"0123456789ABCDEFabcdef", i + 2);
            pieces.back().literal += L"0x";
            pieces.back().form = Piece::Hex;
            pieces.back().word
                = static_cast<uint32_t>(std::wcstoul(text.substr(i + 2, end - i - 2).c_str(), nullptr, 16));
            pieces.emplace_back();
            i = end == std::wstring::npos ? text.size() : end;
            continue;
        }
        if (!StartsNumber(text, i)) {
            pieces.back().literal += text[i++];
            continue;
        }
        size_t end = i + 1;
        while (end < text.size()
            && (std::iswdigit(text[end]) || text[end] == L'.'
                || ((text[end] == L'e' || text[end] == L'E') && end + 1 < text.size())
                || ((text[end] == L'+' || text[end] == L'-') && (text[end - 1] == L'e' || text[end - 1] == L'E'))))
            ++end;
        const std::wstring number = text.substr(i, end - i);
        pieces.back().form = FormOf(number);
        pieces.back().number = std::wcstod(number.c_str(), nullptr);
        pieces.emplace_back();
        i = end;
    }
    return pieces;
}

int Format(wchar_t* out, size_t room, const Piece& piece)
{
    const wchar_t* literal = piece.literal.c_str();
    switch (piece.form) {
    case Piece::Integer:
        if (piece.number >= -2147483648.0 && piece.number <= 2147483647.0)
            return std::swprintf(out, room, L"%ls%d", literal, static_cast<int>(piece.number));
        if (piece.number >= 0 && piece.number <= 4294967295.0)
            return std::swprintf(out, room, L"%ls%u", literal, static_cast<unsigned>(piece.number));
        return std::swprintf(out, room, L"%ls%.0f", literal, piece.number);
    case Piece::Fixed: return std::swprintf(out, room, L"%ls%f", literal, piece.number);
    case Piece::General: return std::swprintf(out, room, L"%ls%g", literal, piece.number);
    case Piece::Hex: return std::swprintf(out, room, L"%ls%08X", literal, piece.word);
    default: return std::swprintf(out, room, L"%ls", literal);
    }
}

// The pieces of every text of the shown page's frame.
std::vector<Piece> FramePieces(OverlaySession* session)
{
    session->Frame();
    std::vector<Piece> pieces;
    for (const std::wstring& text : FrameTexts()) {
        const std::vector<Piece> more = Pieces(text);
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    return pieces;
}

void FormatAll(const std::vector<Piece>& pieces, std::vector<wchar_t>& buffer)
{
    size_t used = 0;
    for (const Piece& piece : pieces)
        used += static_cast<size_t>(std::max(0, Format(buffer.data() + used, buffer.size() - used, piece)));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

void Swprintf(benchmark::State& state, OverlaySession* session, size_t index, const std::string& page)
{
    session->Show(index);
    const std::vector<Piece> pieces = FramePieces(session);
    std::vector<wchar_t> buffer(1 << 16);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        FormatAll(pieces, buffer);
    swprintfTimes[page] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
}

// The frame's host calls made again, from a logged frame of the shown page.
CFrameReplay FrameReplay(OverlaySession* session)
{
    session->LoggedFrame();
    return CFrameReplay(fk::DrawCalls(), fk::HostCalls());
}

// The replay draws into a cleared record and records the game's calls afresh, as a frame does;
// the clearing is the testbed's.
void Replay(CFrameReplay& replay)
{
    fk::ClearDrawCalls();
    fk::BeginFrameRecords();
    replay.Run();
}

// swprintf of the frame's texts and a replay of its host calls, without the testbed's time
// inside the replayed calls.
void Floor(benchmark::State& state, OverlaySession* session, size_t index, const std::string& page)
{
    session->Show(index);
    const std::vector<Piece> pieces = FramePieces(session);
    CFrameReplay replay = FrameReplay(session);
    std::vector<wchar_t> buffer(1 << 16);
    const auto work = [&] {
        FormatAll(pieces, buffer);
        Replay(replay);
    };
    const uint64_t blocksBefore = fk::AllocatedBlocks();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    state.counters["blocks"]
        = static_cast<double>(fk::AllocatedBlocks() - blocksBefore) / static_cast<double>(state.iterations());
    const double whole = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
    const double testbed = TestbedFraction(work);
    floorTimes[page] = whole * (1 - testbed);
    state.counters["replayed calls"] = static_cast<double>(replay.Size());
    state.counters["own us"] = floorTimes[page];
    if (fk::OpenMatrixPushes() != 0 || !fk::DrawErrors().empty())
        state.SkipWithError("the replay left the renderer other than it found it");
}

void OverlayRasterised(benchmark::State& state, OverlaySession* session, size_t index)
{
    session->Show(index);
    for (auto _ : state) {
        session->DrawOverlay();
        const renderer::Image image = renderer::Rasterise(
            fk::DrawCalls(), fk::DisplayWidthPixels(), fk::DisplayHeightPixels(), fk::MainCamera());
        benchmark::DoNotOptimize(image.Pixels().data());
    }
}

// The value of "--NAME=VALUE", taken out of the arguments; the fallback without one.
std::string TakeArgument(int& argc, char** argv, const std::string& name, const std::string& fallback)
{
    const std::string option = "--" + name + "=";
    std::string value = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) == 0)
            value = argument.substr(option.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

// What scripts/bench counts the instructions of under callgrind, each in a function of its own
// that callgrind collects alone: whole frames of one page, and swprintf of their texts.
constexpr int CountedRuns = 100;

[[gnu::noinline]] void CountedFrames(OverlaySession* session)
{
    for (int run = 0; run < CountedRuns; ++run)
        session->Frame();
}

[[gnu::noinline]] void CountedSwprintf(const std::vector<Piece>& pieces)
{
    std::vector<wchar_t> buffer(1 << 16);
    for (int run = 0; run < CountedRuns; ++run)
        FormatAll(pieces, buffer);
}

[[gnu::noinline]] void CountedReplay(CFrameReplay& replay)
{
    for (int run = 0; run < CountedRuns; ++run)
        Replay(replay);
}

int CountPage(OverlaySession& session, const std::vector<std::string>& pages, const std::string& page)
{
    const auto found = std::find(pages.begin(), pages.end(), page);
    if (found == pages.end()) {
        std::fprintf(stderr, "no page %s\n", page.c_str());
        return 2;
    }
    session.Show(static_cast<size_t>(found - pages.begin()) + 1);
    CountedFrames(&session);
    std::printf("%zu draw calls a frame, %d frames\n", fk::DrawCalls().size(), CountedRuns);
    CountedSwprintf(FramePieces(&session));
    CFrameReplay replay = FrameReplay(&session);
    CountedReplay(replay);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // "--world=FILE" chooses the world the pages read; "--count-page=NAME" runs only the counted
    // frames and swprintf passes of that page.
    const std::string world = TakeArgument(argc, argv, "world", ZORB_SAMPLE_WORLD);
    const std::string counted = TakeArgument(argc, argv, "count-page", "");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    fk::LoadWorld(world);
    OverlaySession session({"Peerglass", "HeaderPageProbe"});
    const std::vector<std::string> pages = session.Pages();
    if (!counted.empty())
        return CountPage(session, pages, counted);
    for (size_t i = 0; i < pages.size(); ++i) {
        benchmark::RegisterBenchmark(("Overlay/" + pages[i]).c_str(), Overlay, &session, i + 1, pages[i])
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Swprintf/" + pages[i]).c_str(), Swprintf, &session, i + 1, pages[i])
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Floor/" + pages[i]).c_str(), Floor, &session, i + 1, pages[i])
            ->Unit(benchmark::kMicrosecond);
        if (pages[i] == "position")
            benchmark::RegisterBenchmark("OverlayRasterised/position", OverlayRasterised, &session, i + 1)
                ->Unit(benchmark::kMicrosecond);
    }
    CReportedTimes reported;
    benchmark::RunSpecifiedBenchmarks(&reported);
    // The judged figure: the whole frame against the whole floor, as Google Benchmark reports
    // them (of repetitions their medians), both timed the same way with the testbed's clock off,
    // so that the measuring changes neither. The split by the clock follows as the second figure;
    // its reads of the clock slow what it splits.
    for (const std::string& page : pages) {
        const auto frame = reported.times.find("Overlay/" + page);
        const auto floor = reported.times.find("Floor/" + page);
        if (frame == reported.times.end() || floor == reported.times.end())
            continue;
        std::printf("A %s frame: %.2f us, %.2f times its floor (%.2f us), both whole with the testbed clock off\n",
            page.c_str(), frame->second, frame->second / floor->second, floor->second);
    }
    for (const auto& [page, share] : shares) {
        if (!swprintfTimes.count(page))
            continue;
        std::printf("Peerglass's share of a %s frame: %.2f us (testbed %.2f us, %.0f ns a recorded draw call), "
                    "%.2f times swprintf of its texts",
            page.c_str(), share.module, share.testbed,
            drawCalls[page] ? share.testbed * 1000.0 / static_cast<double>(drawCalls[page]) : 0.0,
            share.module / swprintfTimes[page]);
        if (floorTimes.count(page))
            std::printf(
                ", %.2f times swprintf and its calls (%.2f us)", share.module / floorTimes[page], floorTimes[page]);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
