/*
 * Lays the current world's audio settings out in the host image as the game's own tables, at
 * addresses chosen by edition. The address rows give each table's place, and a second list gives
 * the places in the game's code that refer to the interior table, its count or the sampling rate.
 * WriteAudioTables clears and fills the tables first, then writes those code operands. Names are
 * stored as addresses of strings that are never freed, so the tables stay valid after the world's
 * own strings are gone.
 */
#include "audio_tables.h"
#include <cstring>
#include <list>
#include <string>
#include "edition_column.h"
#include "forgekit/world.h"
#include "frame/host.h"

namespace testbed {

namespace {

// In these six rows the outer two columns agree, and the middle two lie 0x10 lower. From the
// interior table to its count are 0x50 bytes, room for five 16-byte records; a sixth would
// overwrite the count.
constexpr host::EditionRow InteriorTableRow {0x64ebc0, 0x64ebb0, 0x64ebb0, 0x64ebc0};
constexpr host::EditionRow InteriorCountRow {0x64ec10, 0x64ec00, 0x64ec00, 0x64ec10};
constexpr host::EditionRow MusicEventTableRow {0x64ec18, 0x64ec08, 0x64ec08, 0x64ec18};
constexpr host::EditionRow MissionStartAmbienceRow {0x64ede8, 0x64edd8, 0x64edd8, 0x64ede8};
constexpr host::EditionRow LevelStartAmbienceRow {0x64eec8, 0x64eeb8, 0x64eeb8, 0x64eec8};
constexpr host::EditionRow MusicSamplingRateRow {0x64f1b0, 0x64f1a0, 0x64f1a0, 0x64f1b0};

// What the operand at a code site refers to.
enum class Operand { Table, HostWord1, MusicEvent, Count, SamplingRate };

// One code site in each edition, with the kind of value it holds; AudioCodeOperands turns the kind
// into a number.
struct OperandSite {
    host::EditionRow row;
    Operand operand;
};

const OperandSite OperandSites[] = {
    {{0x4cd022, 0x4cd162, 0x4cd412, 0x4cd152}, Operand::Table},
    {{0x4cd050, 0x4cd190, 0x4cd440, 0x4cd180}, Operand::Table},
    {{0x4cd08c, 0x4cd1cc, 0x4cd47c, 0x4cd1bc}, Operand::Table},
    {{0x4cd03b, 0x4cd17b, 0x4cd42b, 0x4cd16b}, Operand::HostWord1},
    {{0x4cc3d7, 0x4cc517, 0x4cc7c7, 0x4cc507}, Operand::MusicEvent},
    {{0x4cce04, 0x4ccf44, 0x4cd234, 0x4ccf74}, Operand::MusicEvent},
    {{0x4cd045, 0x4cd185, 0x4cd435, 0x4cd175}, Operand::Count},
    {{0x4cd069, 0x4cd1a9, 0x4cd459, 0x4cd199}, Operand::Count},
    {{0x4cd081, 0x4cd1c1, 0x4cd471, 0x4cd1b1}, Operand::Count},
    {{0x4c5c73, 0x4c5db3, 0x4c6053, 0x4c5dc3}, Operand::SamplingRate},
};

// Goes into the code operand whatever the world says; the sampling-rate variable gets the world's
// own value instead.
constexpr int32_t GameSamplingRate = 24000;
constexpr uint32_t InteriorRecordSize = 16;
constexpr uint32_t MusicEventRecordSize = 12;

// The game's strings live as long as the process, as a loaded game's would.
const char* GameString(const std::string& text)
{
    // A list, because its nodes stay put as it grows: addresses already written into the host
    // image must not move. Equal texts share one string, so writing the tables again adds no
    // copies.
    static auto* strings = new std::list<std::string>;
    for (const std::string& known : *strings)
        if (known == text)
            return known.c_str();
    return strings->emplace_back(text).c_str();
}

template <typename T>
void Put(uint32_t address, T value)
{
    // The type of the value decides how many bytes are written, which is why callers cast a size
    // to int32_t first.
    std::memcpy(host::Ptr(address), &value, sizeof value);
}

uint32_t NameAddress(const std::string& name)
{
    return host::Address(GameString(name));
}

} // namespace

AudioTableAddresses AudioAddresses(fk::Edition edition)
{
    return {Column(InteriorTableRow, edition), Column(InteriorCountRow, edition), Column(MusicEventTableRow, edition),
        Column(MissionStartAmbienceRow, edition), Column(LevelStartAmbienceRow, edition),
        Column(MusicSamplingRateRow, edition)};
}

std::vector<CodeOperand> AudioCodeOperands(fk::Edition edition)
{
    const AudioTableAddresses at = AudioAddresses(edition);
    std::vector<CodeOperand> operands;
    for (const OperandSite& site : OperandSites) {
        uint32_t value = 0;
        switch (site.operand) {
        case Operand::Table: value = at.interiorTable; break;
        // The operand points at a field of the first record: for English, 0x64ebc0 + 4 = 0x64ebc4.
        // MusicEvent is the same with 12, the offset WriteAudioTables uses for that field.
        case Operand::HostWord1: value = at.interiorTable + 4; break;
        case Operand::MusicEvent: value = at.interiorTable + 12; break;
        case Operand::Count: value = at.interiorCount; break;
        case Operand::SamplingRate: value = GameSamplingRate; break;
        }
        operands.push_back({Column(site.row, edition), value});
    }
    return operands;
}

void WriteAudioTables(fk::Edition edition)
{
    const fk::GameAudio& audio = fk::WorldAudio();
    // Without a mapped image this does nothing and reports nothing, whereas CodeWriter::Commit
    // throws.
    if (!fk::HostImageMapped())
        return;
    const AudioTableAddresses at = AudioAddresses(edition);
    // Clears the whole capacity, so that no record of a longer, earlier table remains behind the
    // new ones.
    std::memset(host::Ptr(at.interiorTable), 0, fk::GameInteriorCapacity * InteriorRecordSize);
    for (size_t i = 0; i < audio.interiors.size(); ++i) {
        const fk::GameInterior& interior = audio.interiors[i];
        const uint32_t record = at.interiorTable + static_cast<uint32_t>(i) * InteriorRecordSize;
        Put(record + 0, interior.hostWord0);
        Put(record + 4, interior.hostWord1);
        // An interior without a name gets a null pointer, not an empty string.
        Put(record + 8, interior.name ? NameAddress(*interior.name) : 0);
        Put(record + 12, interior.musicEvent);
    }
    Put(at.interiorCount, static_cast<int32_t>(audio.interiors.size()));
    std::memset(host::Ptr(at.musicEventTable), 0, fk::MusicEventCapacity * MusicEventRecordSize);
    // Only the first word of each 12-byte record is set; the other eight bytes stay zero from the
    // clearing.
    for (size_t i = 0; i < audio.musicEvents.size(); ++i)
        Put(at.musicEventTable + static_cast<uint32_t>(i) * MusicEventRecordSize, NameAddress(audio.musicEvents[i]));
    // These two tables need no clearing, since the loops write every entry. The mission table runs
    // level by level, with all slots of one level side by side.
    for (size_t level = 0; level < fk::AmbienceLevels; ++level) {
        Put(at.levelStartAmbience + static_cast<uint32_t>(level) * 4, audio.levelStartAmbience[level]);
        for (size_t slot = 0; slot < fk::AmbienceSlots; ++slot)
            Put(at.missionStartAmbience + static_cast<uint32_t>(level * fk::AmbienceSlots + slot) * 4,
                audio.missionStartAmbience[level][slot]);
    }
    Put(at.musicSamplingRate, audio.musicSamplingRate);
    // Overwrites whatever a patch has left at these sites with the game's own values.
    for (const CodeOperand& operand : AudioCodeOperands(edition))
        Put(operand.site, operand.value);
}

} // namespace testbed
