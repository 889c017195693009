// The Memory page: the working set, the heaps and the sound memory region, texts in full.
#include "support/testbed_fixture.h"

namespace {

// Compares the text drawn for the memory page with literals, for hand-written worlds and for the
// running process. The tests set the edition and the world first and then call Page(), which loads
// the module, starts it, presses R once and returns the frame. From the start one R lands on page
// 22 of 22, so the key steps backwards and wraps round. Two parameterized fixtures reuse Page():
// one repeats the heap text per edition, the other walks the working set through its size units.
class MemoryPage : public TestbedTest {
protected:
    std::wstring Page()
    {
        Load({"Peerglass"});
        StartAndBuild();
        Press("R");
        return FrameText();
    }
};

// A percentage needs a total above 0: 900/1200 gives 75.000000%, heap 25 with 0/100 still gives
// 0.000000%, and heap 7 with a total of 0 gets none. Heap 3 shows neither a total nor a largest
// block, and heaps 7 and 25 go by number alone.
const wchar_t* const HeapsText = L"Debug mode: memory (22/22)\n"
                                 L"Working set size: 1.500000 KiB (1536 bytes)\n"
                                 L"Heap 0 (Default) used: 900/1200 bytes (75.000000%)\n"
                                 L"Heap 0 (Default) largest block: 200 bytes\n"
                                 L"Heap 0 (Default) object count: 12\n"
                                 L"Heap 3 (Static) used: 4000 bytes\n"
                                 L"Heap 3 (Static) object count: 4\n"
                                 L"Heap 7 used: 0/0 bytes\n"
                                 L"Heap 7 largest block: 16 bytes\n"
                                 L"Heap 7 object count: 1\n"
                                 L"Heap 25 used: 0/100 bytes (0.000000%)\n"
                                 L"Heap 25 largest block: 50 bytes\n"
                                 L"Heap 25 object count: 0\n"
                                 L"Sound memory region used: 3072/4096 bytes (75.000000%)\n"
                                 L"Sound memory region largest block: 2048 bytes\n"
                                 L"Sound memory region object count: 9\n";

// Heap 3 has the host's own heap class, whose table lies at each edition's own address;
// heap 25 has a name the page does not read; heap 7 reports a total of 0.
class MemoryPageInEdition : public MemoryPage, public testing::WithParamInterface<fk::Edition> { };

TEST_P(MemoryPageInEdition, ShowsTheHeaps)
{
    // Comes before the world and the module, so that both are loaded under the edition being
    // tested.
    fk::SetEdition(GetParam());
    LoadWorld("memory_heaps.json");
    EXPECT_EQ(Page(), HeapsText);
}

INSTANTIATE_TEST_SUITE_P(Editions, MemoryPageInEdition, testing::ValuesIn(AllEditions));

struct WorkingSetCase {
    const char* name;
    // A JSON object, spliced in as the value of "process".
    const char* process;
    // The whole line with its newline, or empty where the page must leave the line out.
    const wchar_t* line;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const WorkingSetCase& c, std::ostream* os)
{
    *os << c.name;
}

// Both sides of the 1024 step are covered: 1023 stays in plain bytes without a fraction, 1024
// becomes 1.000000 KiB. 1048575 / 1024 is 1023.999023, so the unit follows the byte count and not
// a rounded value. 3221225472 lies above the signed 32-bit range and would come out negative
// there.
const WorkingSetCase kWorkingSetCases[] = {
    {"Bytes1023", R"({"workingSet": 1023})", L"Working set size: 1023 bytes\n"},
    {"KiB1024", R"({"workingSet": 1024})", L"Working set size: 1.000000 KiB (1024 bytes)\n"},
    {"KiB1536", R"({"workingSet": 1536})", L"Working set size: 1.500000 KiB (1536 bytes)\n"},
    {"KiBJustBelowMiB", R"({"workingSet": 1048575})", L"Working set size: 1023.999023 KiB (1048575 bytes)\n"},
    {"MiB", R"({"workingSet": 1048576})", L"Working set size: 1.000000 MiB (1048576 bytes)\n"},
    {"GiB", R"({"workingSet": 1073741824})", L"Working set size: 1.000000 GiB (1073741824 bytes)\n"},
    {"ThreeGiB", R"({"workingSet": 3221225472})", L"Working set size: 3.000000 GiB (3221225472 bytes)\n"},
    {"QueryFails", R"({"queryFails": true})", L""},
};

class MemoryPageWorkingSet : public MemoryPage, public testing::WithParamInterface<WorkingSetCase> { };

TEST_P(MemoryPageWorkingSet, ShowsItsSize)
{
    // The world holds nothing but the process, so no heap lines appear and the sound region reads
    // 0/0 without a percentage.
    fk::LoadWorldText(std::string(R"({"process": )") + GetParam().process + "}", "memory world");
    EXPECT_EQ(Page(),
        std::wstring(L"Debug mode: memory (22/22)\n") + GetParam().line
            + L"Sound memory region used: 0/0 bytes\n"
              L"Sound memory region largest block: 0 bytes\n"
              L"Sound memory region object count: 0\n");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemoryPageWorkingSet, testing::ValuesIn(kWorkingSetCases),
    [](const testing::TestParamInfo<WorkingSetCase>& info) { return info.param.name; });

// Without a world value the page shows the process's own working set.
TEST_F(MemoryPage, TheProcessOwnWorkingSetIsShownInMebibytes)
{
    const std::wstring text = Page();
    // Skips the header line. Without any newline, npos + 1 wraps to 0 and the header itself would
    // fail the checks below.
    const size_t start = text.find(L'\n') + 1;
    const std::wstring line = text.substr(start, text.find(L'\n', start) - start);
    // rfind from position 0 can match only at the start, which makes it a prefix test. The number
    // is left open because it differs from run to run.
    EXPECT_EQ(line.rfind(L"Working set size: ", 0), 0u) << line;
    EXPECT_NE(line.find(L" MiB ("), std::wstring::npos) << line;
}

} // namespace
