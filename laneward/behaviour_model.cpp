/*
 * Stores behaviours read from XML by level, road and intersection, and answers look-ups in them.
 * ReadLevel fills a level's Base and its two maps; the Resolve functions pick the level, then the
 * entry for the name or key, or Base when there is none. Entries are made with a pointer to their
 * level's Base, and each Base with one to GlobalBehaviours, so a filled level must not move.
 */
#include "behaviour_model.h"
#include "modxml/mod_xml_observer.h"
#include "tinyxml.h"

// GlobalBehaviours and Arena are declared before LevelTable, so they are constructed by the time
// its seven elements, one per story level, take their addresses.
BehaviourModel::BehaviourModel()
        : LevelTable {LevelBehaviours(&GlobalBehaviours, Arena), LevelBehaviours(&GlobalBehaviours, Arena),
            LevelBehaviours(&GlobalBehaviours, Arena), LevelBehaviours(&GlobalBehaviours, Arena),
            LevelBehaviours(&GlobalBehaviours, Arena), LevelBehaviours(&GlobalBehaviours, Arena),
            LevelBehaviours(&GlobalBehaviours, Arena)}
{
}

namespace {

// A Road or Intersection without Name is skipped.
const char* NameOf(const TiXmlElement& element)
{
    const char* name = element.Attribute("Name");
    if (!name)
        Observe({ModXmlOutcome::Missing, &element, "Name"});
    return name;
}

// What a Road or Intersection holds besides its Behaviour children is not read.
void ObserveUnreadOfPlace(const TiXmlElement& element)
{
    ObserveUnread(element, {"Name"}, {"Behaviour"});
}

} // namespace

void LevelBehaviours::ReadLevel(const TiXmlElement& level)
{
    Base.ReadBehaviours(level);
    for (const TiXmlElement* road = level.FirstChildElement("Road"); road; road = road->NextSiblingElement("Road")) {
        const char* name = NameOf(*road);
        if (!name)
            continue;
        // A repeated name reads into the entry it already has.
        RoadEntry(name).ReadBehaviours(*road);
        ObserveUnreadOfPlace(*road);
    }
    for (const TiXmlElement* intersection = level.FirstChildElement("Intersection"); intersection;
         intersection = intersection->NextSiblingElement("Intersection")) {
        const char* name = NameOf(*intersection);
        if (!name)
            continue;
        IntersectionEntry(name).ReadBehaviours(*intersection);
        ObserveUnreadOfPlace(*intersection);
    }
    ObserveUnread(level, {"Index"}, {"Behaviour", "Road", "Intersection"});
}

CRoadBehaviours& LevelBehaviours::RoadEntry(std::string_view name)
{
    const auto found = Roads.find(name);
    if (found != Roads.end())
        return found->second;
    const CRoadBehaviours* parent = &Base;
    // The map's key is only a view, so it must refer to the arena's copy and not to the XML
    // document's text; a known name has returned above and costs no second copy.
    return Roads.try_emplace(Arena->Copy(name), parent).first->second;
}

// Intersections are known by Forgekit's key of their name.
CIntersectionBehaviours& LevelBehaviours::IntersectionEntry(const char* name)
{
    NameKey key {};
    MakeNameKey(&key, name);
    const CIntersectionBehaviours* parent = &Base;
    // For a known key try_emplace leaves the entry as it is and returns it.
    return Intersections.try_emplace(key, parent).first->second;
}

const CRoadBehaviours& LevelBehaviours::RoadStart(const char* name) const
{
    // A string_view must not be built from a null pointer.
    if (!name)
        return Base;
    const auto found = Roads.find(std::string_view(name));
    if (found == Roads.end())
        return Base;
    return found->second;
}

const CIntersectionBehaviours& LevelBehaviours::IntersectionStart(const NameKey& key) const
{
    const auto found = Intersections.find(key);
    if (found == Intersections.end())
        return Base;
    return found->second;
}

namespace {

bool IsStoryLevel(int32_t level)
{
    // The cast turns -1 into 4294967295, so one comparison rejects negative levels as well as 7
    // and above.
    return static_cast<uint32_t>(level) < StoryLevelCount;
}

} // namespace

bool ResolveGroundSnapping(const BehaviourModel& model, int32_t level, const char* roadName)
{
    if (!IsStoryLevel(level))
        return model.GlobalBehaviours.ResolveDisableTrafficGroundSnapping();
    return model.LevelTable[level].RoadStart(roadName).ResolveDisableTrafficGroundSnapping();
}

float ResolveUTurnTolerance(const BehaviourModel& model, int32_t level, const NameKey& intersection)
{
    if (!IsStoryLevel(level))
        return model.GlobalBehaviours.ResolveUTurnTolerance();
    return model.LevelTable[level].IntersectionStart(intersection).ResolveUTurnTolerance();
}
