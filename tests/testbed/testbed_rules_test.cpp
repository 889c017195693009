// Rules the testbed holds the modules to, as the launcher and the game hold them: each shown
// biting, so that a testbed that stopped enforcing one would fail here.
#include <filesystem>
#include <fstream>
#include "frame/forgekit.h"
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

std::vector<std::wstring> offered;
size_t answerFalseAt = 0; // the offer, counted from 1, that answers false; 0: none

bool Offered(const wchar_t* root)
{
    offered.push_back(root);
    return offered.size() != answerFalseAt;
}

struct WalkCase {
    size_t falseAt;
    std::vector<std::wstring> offered;
};

class ForEachModTest : public TestbedTest, public testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override
    {
        TestbedTest::SetUp();
        for (const char* root : {"/mods/first", "/mods/second", "/mods/third"})
            launcher().AddMod(root);
        offered.clear();
    }
};

// The walk offers the mods in their order and stops at the first false answer.
TEST_P(ForEachModTest, OffersTheModsInOrderUntilAFalseAnswer)
{
    answerFalseAt = GetParam().falseAt;
    ForEachMod(&Offered, 0, 0);
    EXPECT_EQ(offered, GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Answers, ForEachModTest,
    testing::Values(WalkCase {0, {L"/mods/first", L"/mods/second", L"/mods/third"}}, WalkCase {1, {L"/mods/first"}},
        WalkCase {2, {L"/mods/first", L"/mods/second"}},
        WalkCase {3, {L"/mods/first", L"/mods/second", L"/mods/third"}}),
    [](const testing::TestParamInfo<WalkCase>& info) {
        return info.param.falseAt == 0 ? std::string("AlwaysTrue") : "FalseAt" + std::to_string(info.param.falseAt);
    });

// The mod file system's 32-bit size answer holds 0xFFFFFFFF itself, and says when a file is
// larger. The files are sparse: they take no room on disk.
struct SizeCase {
    const char* name;
    uint64_t size;
    bool told;
    uint32_t answer;
};

class ModFileSizeTest : public TestbedTest, public testing::WithParamInterface<SizeCase> { };

TEST_P(ModFileSizeTest, AnswersInThirtyTwoBitsOrSaysTheFileIsTooLarge)
{
    const std::string root = ScratchPath(std::string("sizes-") + GetParam().name);
    std::filesystem::create_directories(root);
    const std::string file = root + "/Laneward.xml"; // as the modules join a root and a name
    std::ofstream(file, std::ios::binary).close();
    std::filesystem::resize_file(file, GetParam().size);
    launcher().AddMod(root);
    void* open = OpenModFile(ModFileSystem, testbed::Wide(file).c_str(), 1, 0, 0, 0, 1, 1);
    ASSERT_NE(open, nullptr);
    uint32_t length = 1;
    EXPECT_EQ(ModFileSize(open, &length), GetParam().told);
    EXPECT_EQ(length, GetParam().answer);
    CloseModFile(open);
    std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ModFileSizeTest,
    testing::Values(SizeCase {"Empty", 0, true, 0}, SizeCase {"Largest", 0xFFFFFFFFu, true, 0xFFFFFFFFu},
        SizeCase {"OnePast", uint64_t {1} << 32, false, 0xFFFFFFFFu}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// Each of the frame's three drawing messages is checked for what the module left behind: here
// FrameProbe leaves stack 1 pushed on one of them.
class DrawingMessageTest : public TestbedTest, public testing::WithParamInterface<int> { };

TEST_P(DrawingMessageTest, IsCheckedForWhatTheModuleLeftOpen)
{
    Load({"FrameProbe"});
    launcher().Start();
    int message = GetParam();
    ASSERT_EQ(launcher().SendTo("FrameProbe", ProbeLeaveOpenMessage, &message), 1);
    launcher().Frame();
    EXPECT_EQ(fk::DrawErrors(),
        std::vector<std::string> {"FrameProbe on message " + std::to_string(message) + " left stack 1 with 1 open"});
    fk::ResetRenderer();
}

INSTANTIATE_TEST_SUITE_P(Messages, DrawingMessageTest, testing::Values(22, 32, 33),
    [](const testing::TestParamInfo<int>& info) { return "Message" + std::to_string(info.param); });

// A mod file's path is narrow bytes widened one by one: every character up to 0xFF names a byte
// of the file name, a wider one names no file.
struct PathCase {
    const char* name;
    wchar_t character;
    bool opens;
};

class ModFilePathTest : public TestbedTest, public testing::WithParamInterface<PathCase> { };

TEST_P(ModFilePathTest, OpensOnlyANameOfBytes)
{
    const std::string root = ScratchPath(std::string("paths-") + GetParam().name);
    const std::wstring wideRoot = testbed::Wide(root);
    const char byte = static_cast<char>(GetParam().character & 0xFF);
    std::filesystem::create_directories(root + "/mod" + byte);
    std::ofstream(root + "/mod" + byte + "/Laneward.xml", std::ios::binary) << "<L/>";
    launcher().AddMod(root);
    void* open = OpenModFile(
        ModFileSystem, (wideRoot + L"/mod" + GetParam().character + L"/Laneward.xml").c_str(), 1, 0, 0, 0, 1, 1);
    EXPECT_EQ(open != nullptr, GetParam().opens);
    if (open)
        CloseModFile(open);
    std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Characters, ModFilePathTest,
    testing::Values(PathCase {"Ascii", L'a', true}, PathCase {"ByteE9", L'\xE9', true},
        PathCase {"ByteFF", L'\xFF', true}, PathCase {"Wider", L'\x1FF', false}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The game may jump into a handler with the direction flag set; the accessors a handler calls
// count each call that finds it still set.
void* IntersectManagerWithTheDirectionFlag(bool set)
{
    void* manager = nullptr;
    if (set)
        asm volatile("std");
    manager = IntersectManager();
    asm volatile("cld");
    return manager;
}

class HandlerCallRules : public TestbedTest { };

TEST_F(HandlerCallRules, AnAccessorCallWithTheDirectionFlagSetIsCounted)
{
    const size_t before = fk::CallsWithDirectionFlagSet();
    IntersectManagerWithTheDirectionFlag(false);
    EXPECT_EQ(fk::CallsWithDirectionFlagSet(), before);
    IntersectManagerWithTheDirectionFlag(true);
    EXPECT_EQ(fk::CallsWithDirectionFlagSet(), before + 1);
}

#if !defined(_WIN32)
// The accessor called with the stack at a 16-byte boundary, or 4 bytes off it, as a handler that
// did not align the game's stack would call it.
void IntersectManagerWithTheStackAt(uint32_t skew)
{
    asm volatile("movl %%esp, %%esi\n\t"
                 "andl $-16, %%esp\n\t"
                 "subl %0, %%esp\n\t"
                 "call *%1\n\t"
                 "movl %%esi, %%esp"
                 :
                 : "r"(skew), "r"(&IntersectManager)
                 : "eax", "ecx", "edx", "esi", "memory", "cc");
}

// On linux-i386 a call must find the stack 16-byte aligned: one that does not is counted.
TEST_F(HandlerCallRules, AnAccessorCallWithTheStackMisalignedIsCounted)
{
    const size_t before = fk::CallsWithMisalignedStack();
    IntersectManagerWithTheStackAt(0);
    EXPECT_EQ(fk::CallsWithMisalignedStack(), before);
    IntersectManagerWithTheStackAt(4);
    EXPECT_EQ(fk::CallsWithMisalignedStack(), before + 1);
}
#endif

} // namespace
