#pragma once
#include "joints.h"

class CDebugModeCharacterJoints : public CDebugModeJoints {
public:
    const wchar_t* GetName() override;
    void DrawWithFont(float aspect, void* font) override;
    void DrawWorldB() override;

private:
    // The player character's skeleton and pose, brought up to date; false when there are none.
    static bool PosedJoints(JointSet& joints);
};
