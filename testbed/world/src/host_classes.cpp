// Which host classes derive from which: the action classes, each a CAction3.
#include <map>
#include "host_types.h"
#include "world/host_actions.h"

namespace world {

namespace {

std::map<std::string, std::vector<std::string>>& DeclaredBases()
{
    // Allocated on first use and never deleted, so the map stays usable while other statics are
    // built or destroyed.
    static auto* declared = new std::map<std::string, std::vector<std::string>>;
    return *declared;
}

} // namespace

void DeclareHostClassBases(const std::string& decoratedName, const std::vector<std::string>& bases)
{
    // Replaces any earlier list for this name rather than adding to it; an empty list still counts
    // as declared.
    DeclaredBases()[decoratedName] = bases;
}

void ForgetDeclaredHostClassBases()
{
    DeclaredBases().clear();
}

std::vector<std::string> HostClassBases(const std::string& decoratedName)
{
    // A declaration wins over the table below, even for a name the table holds.
    if (const auto declared = DeclaredBases().find(decoratedName); declared != DeclaredBases().end())
        return declared->second;
    // The lookup doesn't follow bases further, so LoopAnimationActionClass lists both
    // AnimationActionClass and ActionClass, nearest first.
    static const std::map<std::string, std::vector<std::string>> bases = {
        {AnimationActionClass, {ActionClass}},
        {LoopAnimationActionClass, {AnimationActionClass, ActionClass}},
        {CarDoorActionClass, {ActionClass}},
        {ButtonActionClass, {ActionClass}},
        {WalkToActionClass, {ActionClass}},
        {TurnActionClass, {ActionClass}},
        {WaitActionClass, {ActionClass}},
        {JumpActionClass, {ActionClass}},
        {DelayActionClass, {ActionClass}},
        {".?AVRectTriggerVolume@@", {".?AVTriggerVolume@@"}},
    };
    const auto found = bases.find(decoratedName);
    // An unknown name gives an empty list, the same answer as a class declared without bases.
    return found == bases.end() ? std::vector<std::string>{} : found->second;
}

} // namespace world
