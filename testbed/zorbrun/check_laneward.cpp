#include <charconv>
#include "laneward/behaviour_model.h"
#include "check_mods.h"
#include "laneward/road_reader.h"
#include "tinyxml.h"

namespace zorbrun {

namespace {

// The shortest text that reads back as the same single-precision number, as --traffic prints.
std::string Number(float value)
{
    char text[32];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    return text;
}

// What the value at the target is, when it belongs to one of the two parts (either may be null).
std::string ValueAt(const void* target, const CRoadBehaviours* road, const CIntersectionBehaviours* intersection)
{
    if (road && target == &road->DisableTrafficGroundSnapping)
        return road->DisableTrafficGroundSnapping ? "ground snapping off" : "ground snapping on";
    if (intersection && target == &intersection->UTurnTolerance)
        return "U-turn tolerance " + Number(intersection->UTurnTolerance);
    return "";
}

// The intersection's name is the Name its element gave; the model keeps only its name key.
std::string IntersectionName(const ModXmlDecision& decision)
{
    const TiXmlElement* intersection = decision.Element->Parent()->ToElement();
    return intersection->Attribute("Name");
}

std::string LevelLabel(const LevelBehaviours& level, size_t index, const ModXmlDecision& decision)
{
    if (std::string value = ValueAt(decision.Target, &level.Base, &level.Base); !value.empty())
        return LevelName(index) + ": " + value;
    for (const auto& [name, road] : level.Roads)
        if (std::string value = ValueAt(decision.Target, &road, nullptr); !value.empty())
            return "road \"" + std::string(name) + "\" in " + LevelName(index) + ": " + value;
    for (const auto& entry : level.Intersections)
        if (std::string value = ValueAt(decision.Target, nullptr, &entry.second); !value.empty())
            return "intersection \"" + IntersectionName(decision) + "\" in " + LevelName(index) + ": " + value;
    return "";
}

std::string Label(const BehaviourModel& model, const ModXmlDecision& decision)
{
    if (std::string value = ValueAt(decision.Target, &model.GlobalBehaviours, &model.GlobalBehaviours); !value.empty())
        return "everywhere: " + value;
    for (size_t index = 0; index < StoryLevelCount; ++index)
        if (std::string label = LevelLabel(model.LevelTable[index], index, decision); !label.empty())
            return label;
    return "";
}

} // namespace

void CheckLaneward(CModReport& report)
{
    BehaviourModel model;
    const TargetLabel label = [&](const ModXmlDecision& decision) { return Label(model, decision); };
    ForEachModRoot([&](const std::wstring& root) {
        CheckModFile(report, root, "/Laneward.xml", label,
            [&](const TiXmlDocument& document) { ApplyRoadDocument(document, model); });
    });
}

} // namespace zorbrun
