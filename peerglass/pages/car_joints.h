#pragma once
#include "joints.h"

class CDebugModeCarJoints : public CDebugModeJoints {
public:
    const wchar_t* GetName() override;
    void DrawWithFont(float aspect, void* font) override;
    void DrawWorldB() override;

private:
    // The player car's skeleton and pose; false outside gameplay or without a car.
    static bool CarJoints(JointSet& joints);
};
