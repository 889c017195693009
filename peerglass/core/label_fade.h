#pragma once
// World labels fade with their distance from the camera: full opacity up to 40 units, then
// linearly less, and none from 80 units on.
#include <optional>
#include "screen_label.h"

// The opacity factor for a label this far from the camera; none when it is not drawn.
std::optional<float> DistanceOpacity(float distance);
// The distance from the camera's position (its world transform's fourth row) to the point.
float CameraDistance(const Matrix4& cameraWorld, const Vector3& point);
// The style's label colours with every alpha multiplied by the factor.
LabelColours FadedLabelColours(float opacity);
