// The plug-in frame, through the test plug-in FrameProbe: entry results, the launcher
// pointer, the reporter and the bounded string functions.
#include <cstring>
#include <string>
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

// Drives the frame from outside: each test sends messages to the loaded FrameProbe module and then
// reads the reporter state kept for it. SetUp loads the module and finds that state. Call packs
// one string operation into a ProbeStringCall, so a test can see three effects together: the
// returned result, the destination buffer and the list of failures. Other tests throw inside the
// module, mark the reporter as failed or unload the module, and check what is left in the same
// state.
const char* const TooShort = "An attempt was made to copy a string into a buffer too short to hold the string.";

class FrameTest : public TestbedTest {
protected:
    // The base class sets up first, and the module is loaded before its reporter is looked up by
    // file name. A failed assertion here makes googletest skip the test body, so the bodies use
    // the reporter without checking it for null.
    void SetUp() override
    {
        TestbedTest::SetUp();
        Load({"FrameProbe"});
        reporter = fk::FindReporter("FrameProbe.zorb");
        ASSERT_NE(reporter, nullptr);
    }

    // Destination is wide for all four operations, while source is narrow or wide as the operation
    // demands; passing the wrong kind would compile, because source is untyped. Success means a
    // message result of exactly 1. The call record lives on this stack frame, so it is valid only
    // while SendTo runs.
    bool Call(ProbeOperation operation, wchar_t* destination, const void* source, uint32_t capacity)
    {
        ProbeStringCall call {operation, destination, source, capacity};
        return launcher().SendTo("FrameProbe", ProbeStringMessage, &call) == 1;
    }

    // Borrowed from the testbed and not freed here. Tests also write to it: setting its failed
    // flag puts the module into the failed state.
    fk::ReporterState* reporter = nullptr;
};

TEST_F(FrameTest, ReporterIsConstructedAtLoadWithTheLauncherProductName)
{
    EXPECT_EQ(reporter->product, "Corvenna Mod Launcher");
    EXPECT_EQ(reporter->first, 0);
    EXPECT_EQ(reporter->second, 2);
    EXPECT_NE(reporter->object, nullptr);
    EXPECT_FALSE(reporter->destroyed);
}

// The reporter's display name holds 63 characters and its terminator.
TEST_F(FrameTest, DisplayNameKeepsSixtyThreeCharactersAndCutsTheRest)
{
    const std::string longest(63, 'n');
    launcher().SendTo("FrameProbe", ProbeDisplayNameMessage, const_cast<char*>(longest.c_str()));
    EXPECT_EQ(std::string(reporter->object->DisplayName), longest);
    // Of these 64 characters only the last is lost, so the expected name ends in "hold" instead of
    // "holds". The size is asserted so that an edit to the text cannot quietly turn this into a
    // name that fits.
    const std::string longer = "Frame Probe, with a title a character longer than the name holds";
    ASSERT_EQ(longer.size(), 64u);
    launcher().SendTo("FrameProbe", ProbeDisplayNameMessage, const_cast<char*>(longer.c_str()));
    EXPECT_EQ(
        std::string(reporter->object->DisplayName), "Frame Probe, with a title a character longer than the name hold");
}

TEST_F(FrameTest, ReporterIsDestroyedWhenTheModuleIsUnloaded)
{
    // The state is looked up again after the shutdown, when the module itself is gone but its
    // record can still be read.
    launcher().Shutdown();
    EXPECT_TRUE(fk::FindReporter("FrameProbe.zorb")->destroyed);
}

TEST_F(FrameTest, MessageZeroStoresTheLauncherPointerAndYieldsAnOddResult)
{
    // Only the marker's address matters: it is a pointer that nothing else in the test could have
    // stored.
    int marker = 0;
    fk::SetLauncher(&launcher(), &marker); // LauncherData's pointer, before any message 2
    void* data[1] = {launcher().RecordOf("FrameProbe")};
    EXPECT_EQ(launcher().SendTo("FrameProbe", 0, data), 1); // the handler returned 0
    EXPECT_EQ(reporter->object->Launcher, &marker);
    EXPECT_STREQ(reporter->object->DisplayName, "Frame Probe");
}

TEST_F(FrameTest, MessageTwoStoresTheFirstFieldOfItsData)
{
    int marker = 0;
    void* data[1] = {&marker};
    EXPECT_EQ(launcher().SendTo("FrameProbe", 2, data), 1);
    EXPECT_EQ(reporter->object->Launcher, &marker);
}

TEST_F(FrameTest, UnknownMessagesYieldTheHandlersResultUnchanged)
{
    // A handler's 0 stays 0 here, whereas message 0 turns the same 0 into 1. The registering
    // message below shows that a 1 passes through as well.
    EXPECT_EQ(launcher().SendTo("FrameProbe", 3, nullptr), 0);
    EXPECT_EQ(launcher().SendTo("FrameProbe", 999, nullptr), 0);
    int pages = 0;
    EXPECT_EQ(launcher().SendTo("FrameProbe", ProbeRegisterMessage, &pages), 1);
}

// Capacity counts wide characters including the terminator, so 5 leaves room for four. When
// succeeds is false, the test also expects exactly one TooShort report.
struct BoundedCase {
    const char* name;
    ProbeOperation operation;
    std::wstring before;
    std::string source; // widened for the wide operations
    uint32_t capacity;
    bool succeeds;
    std::wstring after;
};

class BoundedStringTest : public FrameTest, public ::testing::WithParamInterface<BoundedCase> { };

TEST_P(BoundedStringTest, CopiesAndAppendsWithinTheCapacity)
{
    const BoundedCase& c = GetParam();
    // The filler shows a missing terminator, because the text read back would then run on into the
    // # signs. The buffer has 64 places whatever capacity a case states: AppendNarrowFits states
    // 260 but writes only 21 characters and a terminator.
    std::wstring buffer(64, L'#');
    std::copy(c.before.begin(), c.before.end(), buffer.begin());
    buffer[c.before.size()] = 0;
    const std::wstring wideSource(c.source.begin(), c.source.end());
    const bool narrow = c.operation == ProbeCopyNarrow || c.operation == ProbeAppendNarrow;
    // The two pointer types have no common type, so one arm is cast to void pointer and the other
    // converts to it.
    const void* source = narrow ? static_cast<const void*>(c.source.c_str()) : wideSource.c_str();
    EXPECT_EQ(Call(c.operation, buffer.data(), source, c.capacity), c.succeeds);
    EXPECT_EQ(std::wstring(buffer.c_str()), c.after);
    if (c.succeeds)
        EXPECT_TRUE(reporter->failures.empty());
    else
        EXPECT_EQ(reporter->failures, std::vector<std::string> {TooShort});
}

// Text that does not fit is cut, not refused: "ab" with "cdef" at capacity 5 has two places left,
// takes "cd" and reports failure. Appending an empty string to a full buffer succeeds, since
// nothing is lost.
INSTANTIATE_TEST_SUITE_P(Frame, BoundedStringTest,
    ::testing::Values(BoundedCase {"CopyCapacityMinusOne", ProbeCopy, L"", "abcd", 5, true, L"abcd"},
        BoundedCase {"CopyCapacity", ProbeCopy, L"", "abcde", 5, false, L"abcd"},
        BoundedCase {"CopyNarrowCut", ProbeCopyNarrow, L"old", "0123456789", 4, false, L"012"},
        BoundedCase {"CopyNarrowFits", ProbeCopyNarrow, L"old", "ab", 3, true, L"ab"},
        BoundedCase {"AppendFits", ProbeAppend, L"ab", "cd", 5, true, L"abcd"},
        BoundedCase {"AppendCut", ProbeAppend, L"ab", "cdef", 5, false, L"abcd"},
        BoundedCase {"AppendNarrowOntoFull", ProbeAppendNarrow, L"abcd", "e", 5, false, L"abcd"},
        BoundedCase {"AppendNarrowEmptyOntoFull", ProbeAppendNarrow, L"abcd", "", 5, true, L"abcd"},
        BoundedCase {
            "AppendNarrowFits", ProbeAppendNarrow, L"C:/mod", "/Tonewright.xml", 260, true, L"C:/mod/Tonewright.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, AppendOntoADestinationWithoutTerminatorChangesNothing)
{
    // No terminator lies within the four places, so there is no end to append at. The check below
    // passes the length explicitly for the same reason.
    wchar_t buffer[4] = {L'a', L'b', L'c', L'd'};
    EXPECT_FALSE(Call(ProbeAppend, buffer, L"x", 4));
    EXPECT_EQ(std::wstring(buffer, 4), L"abcd");
    EXPECT_EQ(reporter->failures, std::vector<std::string> {TooShort});
}

// An exception inside the module ends there: the message counts as not handled, and the first
// of each kind is reported once, whatever comes after it.
TEST_F(FrameTest, ExceptionsEndInTheModuleAndTheFirstOfEachKindIsReported)
{
    // Eight messages lead to three reports. The runtime error comes twice within a round and
    // everything comes again in the second, so repeats are covered both with other kinds in
    // between and after all kinds were seen.
    for (int round = 0; round < 2; ++round)
        for (int thrown : {ThrowBadAlloc, ThrowRuntimeError, ThrowInteger, ThrowRuntimeError})
            EXPECT_EQ(launcher().SendTo("FrameProbe", ProbeThrowMessage, &thrown), 0) << thrown;
    EXPECT_EQ(reporter->failures,
        (std::vector<std::string> {"The module's work was cut short: out of memory",
            "The module's work was cut short: the probe's own failure",
            "The module's work was cut short: an exception of an unknown type"}));
}

TEST_F(FrameTest, AnExceptionWhileTheReporterHasFailedIsNotReported)
{
    // The exception must still end inside the module and give 0; only the report is dropped.
    reporter->failed = true;
    int thrown = ThrowRuntimeError;
    EXPECT_EQ(launcher().SendTo("FrameProbe", ProbeThrowMessage, &thrown), 0);
    EXPECT_TRUE(reporter->failures.empty());
}

// An export of a module that is not loaded yet is looked up again on the next use, and found
// once the module is there.
TEST_F(FrameTest, ALazyBindingLooksAgainUntilItsModuleIsLoaded)
{
    // Asking twice before the load shows that a failed look-up is not remembered as final.
    EXPECT_EQ(launcher().SendTo("FrameProbe", ProbeBindMessage, nullptr), 0);
    EXPECT_EQ(launcher().SendTo("FrameProbe", ProbeBindMessage, nullptr), 0);
    launcher().Load({"Peerglass"});
    EXPECT_EQ(launcher().SendTo("FrameProbe", ProbeBindMessage, nullptr), 1);
}

TEST_F(FrameTest, FailedReporterMakesEveryFunctionRefuseSilently)
{
    reporter->failed = true;
    for (ProbeOperation operation : {ProbeCopy, ProbeAppend, ProbeCopyNarrow, ProbeAppendNarrow}) {
        // "keep" and one more character fit into eight places, so a refusal can only come from the
        // failed flag.
        wchar_t buffer[8] = L"keep";
        const bool narrow = operation == ProbeCopyNarrow || operation == ProbeAppendNarrow;
        const void* source = narrow ? static_cast<const void*>("x") : L"x";
        EXPECT_FALSE(Call(operation, buffer, source, 8));
        EXPECT_EQ(std::wstring(buffer), L"keep");
    }
    EXPECT_TRUE(reporter->failures.empty());
}

TEST_F(FrameTest, NarrowBytesWidenByZeroExtension)
{
    // Where char is signed these bytes are negative, and sign extension would turn 0x80 into a
    // value far above 0xFF. None of the 128 bytes is zero, so the source is not cut short, and its
    // terminator lands at index 0x80.
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    std::wstring buffer(200, L'#');
    EXPECT_TRUE(Call(ProbeCopyNarrow, buffer.data(), high.c_str(), 200));
    for (int c = 0x80; c <= 0xFF; ++c)
        EXPECT_EQ(static_cast<int>(buffer[c - 0x80]), c);
    EXPECT_EQ(buffer[0x80], 0);
}

} // namespace
