#include "audio_reader.h"
#include "tinyxml.h"

namespace {

enum class IntegerText { Value, Missing, NotInteger };

// An attribute whose text begins with a decimal number (after optional white space and sign).
IntegerText ReadInteger(const TiXmlElement& element, const char* name, int32_t& value)
{
    int read = 0;
    switch (element.QueryIntAttribute(name, &read)) {
    case TIXML_SUCCESS:
        value = read;
        return IntegerText::Value;
    case TIXML_NO_ATTRIBUTE:
        return IntegerText::Missing;
    default:
        return IntegerText::NotInteger;
    }
}

bool Has(const TiXmlElement& element, const char* name, int32_t& value)
{
    return ReadInteger(element, name, value) == IntegerText::Value;
}

void ReadRoot(const TiXmlElement& root, AudioModel& model)
{
    if (Has(root, "ForcedMusicRMSLevel", model.ForcedMusicRMSLevel))
        model.HasForcedMusicRMSLevel = true;
    Has(root, "MusicSamplingRate", model.MusicSamplingRate);
}

// Ranges are tested as unsigned numbers, so a negative index is out of range.
void ReadLevel(const TiXmlElement& level, const StartAmbienceTables& tables)
{
    int32_t index = 0;
    if (!Has(level, "Index", index) || static_cast<uint32_t>(index) >= StoryLevelCount)
        return;
    int32_t event = 0;
    if (Has(level, "StartAmbienceEventIndex", event))
        tables.Level[index] = event;
    for (const TiXmlElement* mission = level.FirstChildElement("Mission"); mission;
         mission = mission->NextSiblingElement("Mission")) {
        int32_t slot = 0;
        if (Has(*mission, "Index", slot) && Has(*mission, "StartAmbienceEventIndex", event) &&
            static_cast<uint32_t>(slot) < MissionSlotCount)
            tables.Mission[index * MissionSlotCount + slot] = event;
    }
}

// The first entry of each name, as a search from the table's start finds it.
void IndexInteriors(AudioModel& model)
{
    model.InteriorIndex.clear();
    const auto& table = model.InteriorMusicTable;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].Name)
            model.InteriorIndex.emplace(table[i].Name, i);
}

InteriorMusicEntry* FindInterior(AudioModel& model, const char* name)
{
    if (model.InteriorIndex.empty())
        IndexInteriors(model);
    const auto found = model.InteriorIndex.find(name);
    return found == model.InteriorIndex.end() ? nullptr : &model.InteriorMusicTable[found->second];
}

// Identical names share one pooled string.
const char* PooledName(AudioModel& model, const char* name)
{
    return model.NamePool.emplace(name).first->c_str();
}

void SetInterior(AudioModel& model, const char* name, int32_t event)
{
    if (InteriorMusicEntry* found = FindInterior(model, name)) {
        found->MusicEventIndex = event;
        return;
    }
    auto& table = model.InteriorMusicTable;
    table.push_back({0, 0, PooledName(model, name), event});
    model.InteriorIndex.emplace(table.back().Name, table.size() - 1);
}

// The entries after the removed one move up, so the index is built afresh, at the cost of the
// move itself.
void RemoveInterior(AudioModel& model, const char* name)
{
    InteriorMusicEntry* found = FindInterior(model, name);
    if (!found)
        return;
    auto& table = model.InteriorMusicTable;
    table.erase(table.begin() + (found - table.data()));
    IndexInteriors(model);
}

// A MusicEventIndex that is there but not a number removes the interior.
void ReadInterior(const TiXmlElement& interior, AudioModel& model)
{
    const char* name = interior.Attribute("Name");
    if (!name)
        return;
    int32_t event = 0;
    switch (ReadInteger(interior, "MusicEventIndex", event)) {
    case IntegerText::Value: SetInterior(model, name, event); break;
    case IntegerText::NotInteger: RemoveInterior(model, name); break;
    case IntegerText::Missing: break;
    }
}

} // namespace

// The parser's error state is not consulted: what was read before an error still counts.
void ApplyAudioDocument(const TiXmlDocument& document, AudioModel& model, const StartAmbienceTables& tables)
{
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return;
    ReadRoot(*root, model);
    for (const TiXmlElement* level = root->FirstChildElement("Level"); level; level = level->NextSiblingElement("Level"))
        ReadLevel(*level, tables);
    for (const TiXmlElement* interior = root->FirstChildElement("Interior"); interior;
         interior = interior->NextSiblingElement("Interior"))
        ReadInterior(*interior, model);
}
