#pragma once
// The testbed's software rasteriser: replays one frame's recorded drawing calls (fk::DrawCalls)
// into a picture.
//
// How the recorded calls draw:
// - Vertices and text go through their call's model transform, then the view and the
//   projection in force, then the view window onto the display (pixel centres sample).
// - Each frame starts from the main camera (view, projection and window); with no camera,
//   nothing is drawn until a screen set-up gives a projection and a view.
// - SetPerspective(near, far, fov, aspect) projects like the host's cameras: fov is the
//   horizontal field of view. Ordinal 941 given 0 replaces the view by the identity, so the
//   following drawing is in eye space. Matrix stack 1 saves and restores the view, stack 2
//   the projection. SetViewWindow sets the window in screen fractions, y downward.
// - Primitive type 1 is a triangle strip, filled with its vertex colours; type 2 a list of
//   lines, one pixel wide. Both are clipped to the near and far planes and laid over the
//   picture with their alpha.
// - Text is drawn with the face the host fonts measure with (fk::LayOutText), in the colour
//   the font had, its alpha scaled by the glyphs' coverage.
// - Other calls (render settings, render states, shader parameters) leave the picture as it is.
// - Before the first call the picture is painted with the backdrop: opaque black unless given,
//   a plain colour, or a gradient from its top colour in the first row to its bottom colour in
//   the last, as a game scene would lie behind the overlay.
#include <cstdint>
#include <vector>
#include "forgekit/render.h"
#include "renderer/image.h"

namespace renderer {

// Two RGB colours (0xRRGGBB), the same for a plain colour.
struct Backdrop {
    uint32_t top = 0x000000;
    uint32_t bottom = 0x000000;
};

Image Rasterise(const std::vector<fk::DrawCall>& calls, uint32_t width, uint32_t height, const fk::Camera* camera,
    const Backdrop& backdrop = {});

} // namespace renderer
