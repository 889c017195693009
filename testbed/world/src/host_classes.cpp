// Which host classes derive from which: the action classes, each a CAction3.
#include <map>
#include "host_types.h"
#include "world/host_actions.h"

namespace world {

std::vector<std::string> HostClassBases(const std::string& decoratedName)
{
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
    };
    const auto found = bases.find(decoratedName);
    return found == bases.end() ? std::vector<std::string>{} : found->second;
}

} // namespace world
