#pragma once
// The overlay pass of message 22 and the drawing conventions pages share.
#include <cstdint>
#include "frame/forgekit.h"
#include "peerglass/debug_mode.h"

struct Vector2 {
    float x, y;
};

void* FindOverlayFont();
void DrawOverlay();
void DrawPageText(CDebugMode& mode, float aspect, void* font);
uint32_t RectangleColour();
void DrawRect(Vector2 origin, Vector2 size, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4);
void DrawQuad(const Vector2 corners[4], const uint32_t colours[4], const Vector2 uv[4]);

Matrix4 Translation(float x, float y, float z);
Matrix4 Scale(float x, float y, float z);
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
