#pragma once
// Tonewright in the testbed: mod folders with their Tonewright.xml, a world whose audio tables
// have distinct contents, and the host image read back the way the game's code reads it.
#include <array>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>
#include "host/audio_tables.h"
#include "frame/host.h"
#include "mod_folder.h"
#include "testbed_fixture.h"

struct Interior {
    uint32_t hostWord0;
    uint32_t hostWord1;
    std::string name;
    int32_t musicEvent;
    bool operator==(const Interior&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Interior& i)
{
    return out << "{" << i.hostWord0 << ", " << i.hostWord1 << ", " << i.name << ", " << i.musicEvent << "}";
}

// The game's own interiors in the tests: five, with host words that show they were copied.
inline std::vector<Interior> GameInteriors()
{
    return {{0x11, 0x100, "ServiceStation", 7}, {0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 9},
        {0x14, 0x400, "Museum", 10}, {0x15, 0x500, "Observatory", 11}};
}

using LevelTable = std::array<int32_t, 7>;
using MissionTable = std::array<std::array<int32_t, 8>, 7>;

// The game's start ambience in the tests: level L starts event 100 + L, slot S of level L
// event 200 + 8L + S, so every entry is told apart.
inline LevelTable GameLevelAmbience()
{
    LevelTable table {};
    for (size_t level = 0; level < 7; ++level)
        table[level] = static_cast<int32_t>(100 + level);
    return table;
}

inline MissionTable GameMissionAmbience()
{
    MissionTable table {};
    for (size_t level = 0; level < 7; ++level)
        for (size_t slot = 0; slot < 8; ++slot)
            table[level][slot] = static_cast<int32_t>(200 + 8 * level + slot);
    return table;
}

inline std::string JsonNumbers(const int32_t* numbers, size_t count)
{
    std::string text = "[";
    for (size_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + std::to_string(numbers[i]);
    return text + "]";
}

// The tables above as the fields of a world file's "audio" object.
inline std::string TestAudioFields()
{
    std::string text = "\"interiors\": [";
    const std::vector<Interior> interiors = GameInteriors();
    for (size_t n = 0; n < interiors.size(); ++n) {
        const Interior& i = interiors[n];
        text += std::string(n ? ", " : "") + "{\"hostWords\": [" + std::to_string(i.hostWord0) + ", "
            + std::to_string(i.hostWord1) + "], \"name\": \"" + i.name
            + "\", \"musicEvent\": " + std::to_string(i.musicEvent) + "}";
    }
    const LevelTable levels = GameLevelAmbience();
    text += "],\n\"levelStartAmbience\": " + JsonNumbers(levels.data(), levels.size())
        + ",\n\"missionStartAmbience\": [";
    const MissionTable missions = GameMissionAmbience();
    for (size_t level = 0; level < missions.size(); ++level)
        text += (level ? ", " : "") + JsonNumbers(missions[level].data(), missions[level].size());
    return text + "]";
}

class TonewrightTest : public TestbedTest {
protected:
    static constexpr int32_t SharedRateBefore = 11025;

    void SetUp() override
    {
        TestbedTest::SetUp();
        static int serial = 0;
        modsRoot_ = std::filesystem::path(testing::TempDir())
            / ("tonewright_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(modsRoot_);
        fk::ClearModFileRequests();
        SharedMusicSamplingRate = SharedRateBefore;
        LoadAudioWorld();
    }

    void TearDown() override
    {
        TestbedTest::TearDown();
        std::filesystem::remove_all(modsRoot_);
    }

    // The world of these tests: the audio tables above with more "audio" fields, and more
    // object kinds; each given as JSON fields.
    static void LoadAudioWorld(const std::string& audioFields = "", const std::string& kinds = "")
    {
        std::string text = "{\"audio\": {" + TestAudioFields() + (audioFields.empty() ? "" : ",\n" + audioFields) + "}";
        if (!kinds.empty())
            text += ",\n" + kinds;
        fk::LoadWorldText(text + "}", "tonewright.json");
    }

    // A mod folder holding a Tonewright.xml with these bytes, added after the mods before it.
    std::string AddMod(const std::string& name, const std::string& xml)
    {
        const std::filesystem::path folder = WriteModFolder(modsRoot_, name, "Tonewright.xml", xml);
        launcher().AddMod(folder.string());
        return folder.string();
    }

    // A mod folder without a Tonewright.xml.
    std::string AddEmptyMod(const std::string& name)
    {
        const std::filesystem::path folder = modsRoot_ / name;
        std::filesystem::create_directories(folder);
        launcher().AddMod(folder.string());
        return folder.string();
    }

    void Start(const std::vector<std::string>& modules = {"Tonewright"})
    {
        Load(modules);
        launcher().Start();
    }

    testbed::AudioTableAddresses Addresses() const { return testbed::AudioAddresses(fk::GetEdition()); }

    static uint32_t Word(uint32_t address) { return host::Read<uint32_t>(host::Ptr(address), 0); }

    // The interior table as the game's code now finds it: through the operands at T1 and T7.
    std::vector<Interior> GameView() const
    {
        const uint32_t table = Word(testbed::AudioCodeOperands(fk::GetEdition())[0].site);
        const uint32_t count = Word(Word(testbed::AudioCodeOperands(fk::GetEdition())[6].site));
        std::vector<Interior> entries;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t record = table + 16 * i;
            const auto* name = static_cast<const char*>(host::Ptr(Word(record + 8)));
            entries.push_back(
                {Word(record), Word(record + 4), name ? name : "(null)", static_cast<int32_t>(Word(record + 12))});
        }
        return entries;
    }

    LevelTable LevelAmbience() const
    {
        LevelTable table {};
        for (uint32_t level = 0; level < 7; ++level)
            table[level] = static_cast<int32_t>(Word(Addresses().levelStartAmbience + 4 * level));
        return table;
    }

    MissionTable MissionAmbience() const
    {
        MissionTable table {};
        for (uint32_t level = 0; level < 7; ++level)
            for (uint32_t slot = 0; slot < 8; ++slot)
                table[level][slot]
                    = static_cast<int32_t>(Word(Addresses().missionStartAmbience + 4 * (8 * level + slot)));
        return table;
    }

    std::vector<fk::PatchRecord> TonewrightPatches() const
    {
        std::vector<fk::PatchRecord> patches;
        for (const fk::PatchRecord& patch : fk::Patches())
            if (patch.module == "Tonewright.zorb")
                patches.push_back(patch);
        return patches;
    }

    const std::filesystem::path& ModsRoot() const { return modsRoot_; }

private:
    std::filesystem::path modsRoot_;
};
