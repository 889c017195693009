#pragma once
// The drawing conventions pages share: matrices, filled rectangles, lines and axis triads.
#include <cstdint>
#include "frame/forgekit.h"

// Primitive streams of lines: the type and the vertex format with a colour per vertex.
constexpr int LineList = 2;
constexpr uint32_t ColouredVertexFormat = 0x2020;

struct Vector2 {
    float x, y;
};

Matrix4 Translation(float x, float y, float z);
Matrix4 Scale(float x, float y, float z);
// a x b with row vectors: a is applied first.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);

void* DrawContext();

// BackgroundColour's red, green and blue with its alpha scaled by BackgroundAlpha.
uint32_t RectangleColour();
void DrawRect(Vector2 origin, Vector2 size, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4);
void DrawQuad(const Vector2 corners[4], const uint32_t colours[4], const Vector2 uv[4]);
// One line in world space, coloured from colour1 at start to colour2 at end.
void DrawLine(uint32_t colour1, uint32_t colour2, const Vector3& start, const Vector3& end);
// The first three rows of the matrix from its fourth row, length long: red, green, blue.
void DrawAxes(const Matrix4& matrix, float length);
