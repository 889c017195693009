/*
 * Reads Behaviour elements into an object's optional values and looks up the value in force.
 * ReadBehaviours passes each named child to the virtual ReadBehaviour, which stores the value and
 * raises its Has flag; the Resolve methods then follow Parent to the first raised flag. No code
 * here lowers a flag, so a repeated name overwrites the earlier value.
 */
#include "behaviours.h"
#include <cstring>
#include "behaviour_values.h"
#include "modxml/mod_xml_observer.h"
#include "tinyxml.h"

namespace {
constexpr const char* GroundSnappingName = "DisableTrafficGroundSnapping";
constexpr const char* ToleranceName = "UTurnTolerance";
constexpr const char* BaseNames[] = {GroundSnappingName, ToleranceName};
} // namespace

void CBehaviours::ReadBehaviours(const TiXmlElement& parent)
{
    for (const TiXmlElement* behaviour = parent.FirstChildElement("Behaviour"); behaviour;
         behaviour = behaviour->NextSiblingElement("Behaviour"))
        ReadNamedBehaviour(*behaviour);
}

// A Behaviour without Name is skipped.
void CBehaviours::ReadNamedBehaviour(const TiXmlElement& behaviour)
{
    const char* name = behaviour.Attribute("Name");
    if (!name) {
        Observe({ModXmlOutcome::Missing, &behaviour, "Name"});
        return;
    }
    if (!ReadBehaviour(name, behaviour)) {
        const auto [names, count] = BehaviourNames();
        Observe({ModXmlOutcome::NotReadHere, &behaviour, "Name", nullptr, nullptr, 0, 0, nullptr, 0.0, names, count});
    }
    ObserveUnread(behaviour, {"Name", "Value"}, {});
}

bool CRoadBehaviours::ReadBehaviour(const char* name, const TiXmlElement& behaviour)
{
    if (std::strcmp(name, GroundSnappingName) != 0)
        return false;
    // The flag goes up only after a successful read, so an unreadable Value leaves an earlier
    // setting in force.
    if (ReadBooleanValue(behaviour, DisableTrafficGroundSnapping)) {
        HasDisableTrafficGroundSnapping = true;
        Observe({ModXmlOutcome::Set, &behaviour, "Value", &DisableTrafficGroundSnapping});
    }
    // True means the name is known, even when its Value did not read; otherwise the caller would
    // also report NotReadHere.
    return true;
}

std::pair<const char* const*, size_t> CRoadBehaviours::BehaviourNames() const
{
    return {&GroundSnappingName, 1};
}

bool CRoadBehaviours::ResolveDisableTrafficGroundSnapping() const
{
    // The flag decides, not the value: a stored false ends the walk and overrides a parent's true.
    for (const CRoadBehaviours* at = this; at; at = at->Parent)
        if (at->HasDisableTrafficGroundSnapping)
            return at->DisableTrafficGroundSnapping;
    return false;
}

bool CIntersectionBehaviours::ReadBehaviour(const char* name, const TiXmlElement& behaviour)
{
    if (std::strcmp(name, ToleranceName) != 0)
        return false;
    if (ReadNumberValue(behaviour, UTurnTolerance)) {
        HasUTurnTolerance = true;
        Observe({ModXmlOutcome::Set, &behaviour, "Value", &UTurnTolerance});
    }
    return true;
}

std::pair<const char* const*, size_t> CIntersectionBehaviours::BehaviourNames() const
{
    return {&ToleranceName, 1};
}

float CIntersectionBehaviours::ResolveUTurnTolerance() const
{
    for (const CIntersectionBehaviours* at = this; at; at = at->Parent)
        if (at->HasUTurnTolerance)
            return at->UTurnTolerance;
    return DefaultUTurnTolerance;
}

bool CBaseBehaviours::ReadBehaviour(const char* name, const TiXmlElement& behaviour)
{
    // The intersection part is tried only when the road part does not know the name.
    return CRoadBehaviours::ReadBehaviour(name, behaviour) || CIntersectionBehaviours::ReadBehaviour(name, behaviour);
}

std::pair<const char* const*, size_t> CBaseBehaviours::BehaviourNames() const
{
    // The count must match BaseNames, which joins the names both parts accept.
    return {BaseNames, 2};
}
