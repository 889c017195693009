/*
 * Applies the audio settings of all mods to one private model and words what each setting changed.
 * The model starts from the edition's interior music table, and one check serves the whole walk,
 * so later files are applied on top of earlier ones. Label recognises a setting by comparing its
 * target's address with the model's fields and the two ambience arrays.
 */
#include <cstring>
#include "tonewright/audio_reader.h"
#include "host/audio_tables.h"
#include "check_mods.h"
#include "frame/host.h"

namespace zorbrun {

namespace {

class CTonewrightCheck {
public:
    explicit CTonewrightCheck(fk::Edition edition)
    {
        // The tables must be written before the count and the entries are read from host memory.
        testbed::WriteAudioTables(edition);
        const testbed::AudioTableAddresses addresses = testbed::AudioAddresses(edition);
        const auto* game = static_cast<const InteriorMusicEntry*>(host::Ptr(addresses.interiorTable));
        uint32_t count = 0;
        std::memcpy(&count, host::Ptr(addresses.interiorCount), sizeof count);
        model_.InteriorMusicTable.assign(game, game + count);
    }

    std::string Label(const ModXmlDecision& decision) const
    {
        const auto* value = static_cast<const int32_t*>(decision.Target);
        if (value == &model_.MusicSamplingRate)
            return "music sampling rate " + std::to_string(*value);
        if (value == &model_.ForcedMusicRMSLevel)
            return "forced music RMS level " + std::to_string(*value);
        // std::less orders pointers into unrelated arrays, which the built-in < leaves
        // unspecified.
        const std::less<const int32_t*> before;
        if (!before(value, level_) && before(value, level_ + StoryLevelCount))
            return LevelName(value - level_) + ": start ambience " + std::to_string(*value);
        // What is left must point into mission_, laid out level by level: with 8 slots a level,
        // entry 17 would be level index 2, slot 1.
        const size_t entry = value - mission_;
        return LevelName(entry / MissionSlotCount) + " mission slot " + std::to_string(entry % MissionSlotCount)
            + ": start ambience " + std::to_string(*value);
    }

    void Apply(const TiXmlDocument& document) { ApplyAudioDocument(document, model_, {mission_, level_}); }

private:
    AudioModel model_;
    int32_t mission_[StoryLevelCount * MissionSlotCount] = {};
    int32_t level_[StoryLevelCount] = {};
};

} // namespace

void CheckTonewright(CModReport& report, fk::Edition edition)
{
    CTonewrightCheck check(edition);
    const TargetLabel label = [&](const ModXmlDecision& decision) { return check.Label(decision); };
    ForEachModRoot([&](const std::wstring& root) {
        CheckModFile(
            report, root, "/Tonewright.xml", label, [&](const TiXmlDocument& document) { check.Apply(document); });
    });
}

} // namespace zorbrun
