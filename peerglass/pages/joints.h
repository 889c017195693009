#pragma once
// The pages that show a skeleton's joints: each joint's axes in the world and its name at the
// joint's screen position. The pages differ only in where the skeleton and pose come from.
#include "peerglass/debug_mode.h"

class CDebugModeJoints : public CDebugMode {
protected:
    struct JointSet {
        const void* skeleton;
        const void* pose;
    };
    // Finds the page's skeleton and pose; false when there are none to show.
    using FindJoints = bool (*)(JointSet& joints);
    static void DrawJointAxes(FindJoints find);
    // The page's header, then the joint labels.
    void DrawPageAndJointLabels(float aspect, void* font, FindJoints find);
};
