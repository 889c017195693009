#include "audio_reader.h"
#include <algorithm>
#include "modxml/mod_xml_integer.h"
#include "modxml/mod_xml_observer.h"
#include "tinyxml.h"

namespace {

// An optional attribute: one that is not a number counts as absent.
bool Has(const TiXmlElement& element, const char* name, int32_t& value)
{
    const IntegerText text = ReadIntegerAttribute(element, name, value);
    if (text == IntegerText::NotInteger)
        Observe({ModXmlOutcome::NotANumber, &element, name});
    return text == IntegerText::Value;
}

// A required attribute: without a number the element is skipped, and its absence is told too.
bool HasRequired(const TiXmlElement& element, const char* name, int32_t& value)
{
    const IntegerText text = ReadIntegerAttribute(element, name, value);
    if (text == IntegerText::Missing)
        Observe({ModXmlOutcome::Missing, &element, name});
    if (text == IntegerText::NotInteger)
        Observe({ModXmlOutcome::NotANumber, &element, name});
    return text == IntegerText::Value;
}

// Ranges are tested as unsigned numbers, so a negative index is out of range.
bool InRange(const TiXmlElement& element, int32_t index, uint32_t count)
{
    if (static_cast<uint32_t>(index) < count)
        return true;
    Observe({ModXmlOutcome::OutOfRange, &element, "Index", nullptr, nullptr, 0, static_cast<int32_t>(count - 1)});
    return false;
}

void Store(const TiXmlElement& element, const char* name, int32_t& target, int32_t value)
{
    target = value;
    Observe({ModXmlOutcome::Set, &element, name, &target});
}

void ReadRoot(const TiXmlElement& root, AudioModel& model)
{
    int32_t value = 0;
    if (Has(root, "ForcedMusicRMSLevel", value)) {
        model.HasForcedMusicRMSLevel = true;
        Store(root, "ForcedMusicRMSLevel", model.ForcedMusicRMSLevel, value);
    }
    if (Has(root, "MusicSamplingRate", value))
        Store(root, "MusicSamplingRate", model.MusicSamplingRate, value);
}

void ReadMission(const TiXmlElement& mission, int32_t level, const StartAmbienceTables& tables)
{
    int32_t slot = 0;
    int32_t event = 0;
    if (!HasRequired(mission, "Index", slot) || !HasRequired(mission, "StartAmbienceEventIndex", event)
        || !InRange(mission, slot, MissionSlotCount))
        return;
    Store(mission, "StartAmbienceEventIndex", tables.Mission[level * MissionSlotCount + slot], event);
    ObserveUnread(mission, {"Index", "StartAmbienceEventIndex"}, {});
}

void ReadLevel(const TiXmlElement& level, const StartAmbienceTables& tables)
{
    int32_t index = 0;
    if (!HasRequired(level, "Index", index) || !InRange(level, index, StoryLevelCount))
        return;
    int32_t event = 0;
    if (Has(level, "StartAmbienceEventIndex", event))
        Store(level, "StartAmbienceEventIndex", tables.Level[index], event);
    for (const TiXmlElement* mission = level.FirstChildElement("Mission"); mission;
         mission = mission->NextSiblingElement("Mission"))
        ReadMission(*mission, index, tables);
    ObserveUnread(level, {"Index", "StartAmbienceEventIndex"}, {"Mission"});
}

// The name of a removed entry's place, told apart from every other by its address.
const char RemovedInterior[] = "";

// The first entry of each name, as a search from the table's start finds it.
void IndexInteriors(AudioModel& model)
{
    model.InteriorIndex.clear();
    model.RepeatedNames.clear();
    const auto& table = model.InteriorMusicTable;
    model.InteriorIndex.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].Name && table[i].Name != RemovedInterior && !model.InteriorIndex.emplace(table[i].Name, i).second)
            model.RepeatedNames.emplace(table[i].Name);
    model.InteriorIndexBuilt = true;
}

// The name's place in the index, or the index's end.
auto FindInterior(AudioModel& model, const char* name)
{
    if (!model.InteriorIndexBuilt)
        IndexInteriors(model);
    return model.InteriorIndex.find(name);
}

// Identical names share one pooled string.
const char* PooledName(AudioModel& model, const char* name)
{
    const auto found = model.NamePool.find(name);
    if (found != model.NamePool.end())
        return found->data();
    return model.NamePool.insert(model.Arena.Copy(name)).first->data();
}

void SetInterior(const TiXmlElement& interior, AudioModel& model, const char* name, int32_t event)
{
    const auto place = FindInterior(model, name);
    if (place != model.InteriorIndex.end()) {
        InteriorMusicEntry& found = model.InteriorMusicTable[place->second];
        Observe({ModXmlOutcome::InteriorReplaced, &interior, "MusicEventIndex", nullptr, name, found.MusicEventIndex,
            event});
        found.MusicEventIndex = event;
        return;
    }
    auto& table = model.InteriorMusicTable;
    const char* pooled = PooledName(model, name);
    table.push_back({0, 0, pooled, event});
    model.InteriorIndex.emplace(pooled, table.size() - 1);
    Observe({ModXmlOutcome::InteriorAdded, &interior, "MusicEventIndex", nullptr, name, 0, event});
}

// Where the table holds NAME next after AFTER, or the table's size.
size_t NextOfName(const AudioModel& model, std::string_view name, size_t after)
{
    const auto& table = model.InteriorMusicTable;
    for (size_t i = after + 1; i < table.size(); ++i)
        if (table[i].Name && table[i].Name != RemovedInterior && name == table[i].Name)
            return i;
    return table.size();
}

// The entry keeps its place under the removed name until the table is compacted, so that no
// other entry's place in the index changes. A name the table holds again is indexed at its next
// entry.
void RemoveInterior(const TiXmlElement& interior, AudioModel& model, const char* name)
{
    const auto place = FindInterior(model, name);
    if (place == model.InteriorIndex.end()) {
        Observe({ModXmlOutcome::InteriorNotThere, &interior, "MusicEventIndex", nullptr, name});
        return;
    }
    const size_t removed = place->second;
    const size_t next = model.RepeatedNames.count(place->first) ? NextOfName(model, place->first, removed)
                                                                : model.InteriorMusicTable.size();
    model.InteriorMusicTable[removed].Name = RemovedInterior;
    ++model.RemovedInteriors;
    if (next < model.InteriorMusicTable.size())
        place->second = next;
    else
        model.InteriorIndex.erase(place);
    Observe({ModXmlOutcome::InteriorRemoved, &interior, "MusicEventIndex", nullptr, name});
}

// A MusicEventIndex that is there but not a number removes the interior.
void ReadInterior(const TiXmlElement& interior, AudioModel& model)
{
    const char* name = interior.Attribute("Name");
    if (!name) {
        Observe({ModXmlOutcome::Missing, &interior, "Name"});
        return;
    }
    int32_t event = 0;
    switch (ReadIntegerAttribute(interior, "MusicEventIndex", event)) {
    case IntegerText::Value: SetInterior(interior, model, name, event); break;
    case IntegerText::NotInteger: RemoveInterior(interior, model, name); break;
    case IntegerText::Missing: Observe({ModXmlOutcome::Missing, &interior, "MusicEventIndex"}); break;
    }
    ObserveUnread(interior, {"Name", "MusicEventIndex"}, {});
}

} // namespace

// The parser's error state is not consulted: what was read before an error still counts.
void ApplyAudioDocument(const TiXmlDocument& document, AudioModel& model, const StartAmbienceTables& tables)
{
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return;
    ReadRoot(*root, model);
    for (const TiXmlElement* level = root->FirstChildElement("Level"); level;
         level = level->NextSiblingElement("Level"))
        ReadLevel(*level, tables);
    for (const TiXmlElement* interior = root->FirstChildElement("Interior"); interior;
         interior = interior->NextSiblingElement("Interior"))
        ReadInterior(*interior, model);
    ObserveUnread(*root, {"ForcedMusicRMSLevel", "MusicSamplingRate"}, {"Level", "Interior"});
    ObserveLaterTopLevel(*root);
}

void CompactInteriors(AudioModel& model)
{
    if (model.RemovedInteriors == 0)
        return;
    auto& table = model.InteriorMusicTable;
    table.erase(std::remove_if(table.begin(), table.end(),
                    [](const InteriorMusicEntry& entry) { return entry.Name == RemovedInterior; }),
        table.end());
    model.RemovedInteriors = 0;
    ForgetInteriorIndex(model);
}

void ForgetInteriorIndex(AudioModel& model)
{
    model.InteriorIndex.clear();
    model.RepeatedNames.clear();
    model.InteriorIndexBuilt = false;
}
