/*
 * Replays recorded drawing calls into a picture painted with the backdrop. Replay keeps the view,
 * projection, window and current vertex batch as the calls change them. Vertices are taken to clip
 * space as they are added; when the batch ends they are clipped, divided by w, mapped to the
 * window and filled or stepped pixel by pixel through Image::Blend. Text skips the batch and goes
 * glyph by glyph to DrawGlyph. Calls apply strictly in order, so each drawing call sees only the
 * state set before it.
 */
#include "renderer/rasteriser.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include "glyphs.h"

namespace renderer {

namespace {

constexpr int TriangleStrip = 1;
constexpr int LineList = 2;
constexpr int ViewStack = 1;
constexpr int ProjectionStack = 2;
// Clipping keeps primitives within twice the window on each side, so screen positions stay small.
constexpr float GuardBand = 2.0f;
// Triangle corners snap to 1/256 pixel, so edges shared by two triangles cover each pixel once.
constexpr int64_t SubPixels = 256;

struct Vec4 {
    float x, y, z, w;
};

// Channels run from 0 to 255 as floats, so mixing loses nothing until Pack rounds.
struct Colour {
    float a, r, g, b;
};

struct Vertex {
    Vec4 clip;
    Colour colour;
};

struct Point {
    float x, y;
    Colour colour;
};

Colour Unpack(uint32_t argb)
{
    return {static_cast<float>(argb >> 24), static_cast<float>((argb >> 16) & 0xFF),
        static_cast<float>((argb >> 8) & 0xFF), static_cast<float>(argb & 0xFF)};
}

uint32_t Pack(const Colour& c)
{
    // Clamped because float weights can carry a mixed channel slightly past its range, which would
    // spill into the neighbouring byte.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Colour Mix(const Colour& p, float wp, const Colour& q, float wq, const Colour& s = {}, float ws = 0.0f)
{
    return {p.a * wp + q.a * wq + s.a * ws, p.r * wp + q.r * wq + s.r * ws, p.g * wp + q.g * wq + s.g * ws,
        p.b * wp + q.b * wq + s.b * ws};
}

Matrix4 Identity()
{
    Matrix4 m;
    FillScale(&m, 1.0f, 1.0f, 1.0f);
    return m;
}

Matrix4 Product(const Matrix4& a, const Matrix4& b)
{
    Matrix4 m;
    MultiplyMatrix(&m, &a, &b);
    return m;
}

// Row vector (x, y, z, 1) times m.
Vec4 Apply(const Matrix4& m, float x, float y, float z)
{
    const float in[4] = {x, y, z, 1.0f};
    float out[4] = {};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k)
            out[j] += in[k] * m.m[k][j];
    return {out[0], out[1], out[2], out[3]};
}

// The planes clipping keeps primitives inside of: near, far and the guard band's four sides.
float (*const Planes[])(const Vec4&) = {
    [](const Vec4& v) { return v.z; },
    [](const Vec4& v) { return v.w - v.z; },
    [](const Vec4& v) { return GuardBand * v.w - v.x; },
    [](const Vec4& v) { return GuardBand * v.w + v.x; },
    [](const Vec4& v) { return GuardBand * v.w - v.y; },
    [](const Vec4& v) { return GuardBand * v.w + v.y; },
};

// Works in clip space, before the division by w, where a point on the straight edge is a plain
// linear mix.
Vertex Between(const Vertex& a, const Vertex& b, float t)
{
    const Vec4 p {a.clip.x + (b.clip.x - a.clip.x) * t, a.clip.y + (b.clip.y - a.clip.y) * t,
        a.clip.z + (b.clip.z - a.clip.z) * t, a.clip.w + (b.clip.w - a.clip.w) * t};
    return {p, Mix(a.colour, 1.0f - t, b.colour, t)};
}

// Cuts the polygon by one plane after another, each pass working on what the last one kept.
// Corners inside stay, and each edge that crosses the plane adds a corner at the crossing. A
// polygon wholly outside a plane comes back empty.
std::vector<Vertex> ClipPolygon(std::vector<Vertex> polygon)
{
    for (const auto& distance : Planes) {
        std::vector<Vertex> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vertex& a = polygon[i];
            const Vertex& b = polygon[(i + 1) % polygon.size()];
            const float da = distance(a.clip), db = distance(b.clip);
            if (da >= 0)
                kept.push_back(a);
            // With da = 3 and db = -1 the crossing lies at t = 3/4 from a to b. The signs differ,
            // so the divisor cannot be zero.
            if ((da >= 0) != (db >= 0))
                kept.push_back(Between(a, b, da / (da - db)));
        }
        polygon = std::move(kept);
    }
    return polygon;
}

// Moves the ends in place onto the planes they cross. Returns false once both ends lie outside the
// same plane; by then an earlier plane may already have moved them.
bool ClipLine(Vertex& a, Vertex& b)
{
    for (const auto& distance : Planes) {
        const float da = distance(a.clip), db = distance(b.clip);
        if (da < 0 && db < 0)
            return false;
        if (da < 0)
            a = Between(a, b, da / (da - db));
        else if (db < 0)
            b = Between(a, b, da / (da - db));
    }
    return true;
}

struct Fixed {
    int64_t x, y;
};

Fixed Snap(const Point& p)
{
    // A position of 1.5 pixels becomes 384. From here on, coverage is decided in exact integers.
    return {std::llround(p.x * SubPixels), std::llround(p.y * SubPixels)};
}

// Twice the signed area of a, b, p. With y downward it is positive when the three run clockwise on
// the display, and zero when p is on the line.
int64_t Edge(const Fixed& a, const Fixed& b, const Fixed& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A sample exactly on an edge belongs to one of the two triangles sharing it: the one that
// runs along it downward, or leftward when it is level.
bool Covers(int64_t edge, const Fixed& from, const Fixed& to)
{
    return edge > 0 || (edge == 0 && (to.y > from.y || (to.y == from.y && to.x < from.x)));
}

void FillTriangle(Image& image, Point a, Point b, Point c)
{
    Fixed fa = Snap(a), fb = Snap(b), fc = Snap(c);
    int64_t area = Edge(fa, fb, fc);
    // Corners that fall on one line after snapping enclose no area, and area is the divisor for
    // the colour weights.
    if (area == 0)
        return;
    // Covers takes positive values as inside, so the winding is made clockwise. Points and snapped
    // corners swap together to keep each colour with its corner. With all triangles wound alike,
    // two neighbours run their shared edge in opposite directions, which the rule in Covers relies
    // on.
    if (area < 0) {
        std::swap(b, c);
        std::swap(fb, fc);
        area = -area;
    }
    // The box is widened by a pixel on each side, as the division only truncates, and then cut to
    // the picture: a smallest x of 2600 gives 10 - 1 = 9.
    const auto low = [](int64_t v) { return static_cast<int>(std::max<int64_t>(0, v / SubPixels - 1)); };
    const int x0 = low(std::min({fa.x, fb.x, fc.x})), y0 = low(std::min({fa.y, fb.y, fc.y}));
    const int x1 = static_cast<int>(std::min<int64_t>(image.Width() - 1, std::max({fa.x, fb.x, fc.x}) / SubPixels + 1));
    const int y1
        = static_cast<int>(std::min<int64_t>(image.Height() - 1, std::max({fa.y, fb.y, fc.y}) / SubPixels + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The centre of pixel 10 lies at 10 * 256 + 128 = 2688.
            const Fixed p {x * SubPixels + SubPixels / 2, y * SubPixels + SubPixels / 2};
            // Each value belongs to the corner opposite its edge. The three add up to area, so
            // divided by it they are the colour weights.
            const int64_t wa = Edge(fb, fc, p), wb = Edge(fc, fa, p), wc = Edge(fa, fb, p);
            if (!Covers(wa, fb, fc) || !Covers(wb, fc, fa) || !Covers(wc, fa, fb))
                continue;
            const float total = static_cast<float>(area);
            image.Blend(x, y, Pack(Mix(a.colour, wa / total, b.colour, wb / total, c.colour, wc / total)));
        }
    }
}

void DrawLine(Image& image, const Point& a, const Point& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    // One step per pixel of the longer axis, so the line has no gaps: dx = 4 and dy = 2 give 4
    // steps and 5 samples, both ends included. Coinciding ends give 0 steps and a single pixel.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i <= steps; ++i) {
        const float t = steps ? static_cast<float>(i) / steps : 0.0f;
        image.Blend(static_cast<int>(std::floor(a.x + dx * t)), static_cast<int>(std::floor(a.y + dy * t)),
            Pack(Mix(a.colour, 1.0f - t, b.colour, t)));
    }
}

// The drawing state while a frame's calls are replayed. It refers to the image it was given, which
// must outlive it.
class Replay {
public:
    Replay(Image& image, const fk::Camera* camera) : image_(image)
    {
        // Without a camera the view and projection stay empty, so ToClip yields nothing until
        // calls supply both; the window stays the whole display.
        if (!camera)
            return;
        view_ = camera->view;
        projection_ = camera->projection;
        std::copy(std::begin(camera->window), std::end(camera->window), window_);
    }

    void Run(const std::vector<fk::DrawCall>& calls)
    {
        for (const fk::DrawCall& call : calls)
            Play(call);
    }

private:
    // Matches a call by name and changes state or draws; a name not listed does nothing.
    // SetPerspective's arguments are reordered, since CameraProjection takes field of view and
    // aspect before near and far. AddVertex brings its own colour and leaves colour_ alone, while
    // AddPosition uses the colour last set.
    void Play(const fk::DrawCall& call)
    {
        const std::string_view op = call.op;
        const fk::CallArgs& args = call.args;
        if (op == "SetViewWindow")
            std::copy(args.begin(), args.begin() + 4, window_);
        else if (op == "PushMatrixStack")
            Push(static_cast<int>(args[0]));
        else if (op == "PopMatrixStack")
            Pop(static_cast<int>(args[0]));
        else if (op == "SetPerspective")
            projection_ = fk::CameraProjection(static_cast<float>(args[2]), static_cast<float>(args[3]),
                static_cast<float>(args[0]), static_cast<float>(args[1]));
        else if (op == "RenderContextSettingA" && args[0] == 0)
            view_ = Identity();
        else if (op == "BeginPrimitives")
            Begin(static_cast<int>(args[1]));
        else if (op == "SetVertexColour")
            colour_ = static_cast<uint32_t>(args[0]);
        else if (op == "AddPosition")
            Add(call, colour_);
        else if (op == "AddVertex")
            Add(call, static_cast<uint32_t>(args[3]));
        else if (op == "EndPrimitives")
            End();
        else if (op == "DrawText")
            Text(call);
    }

    void Push(int stack)
    {
        if (stack == ViewStack)
            views_.push_back(view_);
        if (stack == ProjectionStack)
            projections_.push_back(projection_);
    }

    void Pop(int stack)
    {
        auto restore = [](auto& saved, auto& current) {
            // A pop without a matching push leaves the current matrix in force.
            if (saved.empty())
                return;
            current = saved.back();
            saved.pop_back();
        };
        if (stack == ViewStack)
            restore(views_, view_);
        if (stack == ProjectionStack)
            restore(projections_, projection_);
    }

    // Model, view and projection of a call, or nothing while the frame has no view to draw in.
    std::optional<Matrix4> ToClip(const fk::DrawCall& call) const
    {
        if (!view_ || !projection_)
            return std::nullopt;
        // Apply multiplies a row vector from the left, so the model transform comes first and the
        // projection last.
        return Product(Product(call.transform, *view_), *projection_);
    }

    Point ToScreen(const Vertex& v) const
    {
        const float ndcX = v.clip.x / v.clip.w, ndcY = v.clip.y / v.clip.w;
        const float w = static_cast<float>(image_.Width()), h = static_cast<float>(image_.Height());
        // Clip y points up and the window's y down, hence the minus. On a 1920 by 1080 display
        // with the full window, (0.5, 0.5) lands at (1440, 270).
        return {w * (window_[0] + (window_[2] - window_[0]) * (ndcX * 0.5f + 0.5f)),
            h * (window_[1] + (window_[3] - window_[1]) * (0.5f - ndcY * 0.5f)), v.colour};
    }

    // A new batch starts white and drops vertices left from one that was never ended.
    void Begin(int type)
    {
        type_ = type;
        colour_ = 0xFFFFFFFF;
        stream_.clear();
    }

    void Add(const fk::DrawCall& call, uint32_t colour)
    {
        // The matrices in force now are applied, so later changes do not move this vertex. Without
        // a view or projection the vertex is left out of the batch.
        if (const auto clip = ToClip(call))
            stream_.push_back({Apply(*clip, static_cast<float>(call.args[0]), static_cast<float>(call.args[1]),
                                   static_cast<float>(call.args[2])),
                Unpack(colour)});
    }

    void End()
    {
        if (type_ == TriangleStrip)
            for (size_t i = 0; i + 2 < stream_.size(); ++i)
                Triangle(stream_[i], stream_[i + 1], stream_[i + 2]);
        if (type_ == LineList)
            for (size_t i = 0; i + 1 < stream_.size(); i += 2)
                Line(stream_[i], stream_[i + 1]);
        stream_.clear();
    }

    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c)
    {
        const std::vector<Vertex> polygon = ClipPolygon({a, b, c});
        // The clipped polygon is convex, so a fan from its first corner fills it: four corners
        // give (0, 1, 2) and (0, 2, 3). Fewer than three give nothing.
        for (size_t i = 1; i + 1 < polygon.size(); ++i)
            FillTriangle(image_, ToScreen(polygon[0]), ToScreen(polygon[i]), ToScreen(polygon[i + 1]));
    }

    // Takes copies, because ClipLine moves the ends.
    void Line(Vertex a, Vertex b)
    {
        if (ClipLine(a, b))
            DrawLine(image_, ToScreen(a), ToScreen(b));
    }

    void Text(const fk::DrawCall& call)
    {
        const auto clip = ToClip(call);
        if (!clip)
            return;
        const Vertex origin {Apply(*clip, 0, 0, 0), {}};
        // Text is not clipped as shapes are: an origin outside the near and far planes drops the
        // whole string.
        if (origin.clip.z < 0 || origin.clip.z > origin.clip.w)
            return;
        const auto colour = static_cast<uint32_t>(call.args[0]);
        const auto size = static_cast<float>(call.args[2]);
        const Point o = ToScreen(origin);
        const Point x = ToScreen({Apply(*clip, 1, 0, 0), {}});
        const Point y = ToScreen({Apply(*clip, 0, 1, 0), {}});
        // Projecting one unit along each text axis gives pixels per unit, and size turns that into
        // pixels per em: 100 pixels per unit at size 0.2 is 20. All glyphs share these axes, so
        // perspective along the string shifts their positions but not their shapes.
        const GlyphAxes axes {(x.x - o.x) * size, (x.y - o.y) * size, (y.x - o.x) * size, (y.y - o.y) * size};
        for (const fk::PlacedGlyph& glyph : fk::LayOutText(call.text.c_str(), size)) {
            if (glyph.code == L' ')
                continue; // no ink
            const Point at = ToScreen({Apply(*clip, glyph.x, glyph.y, 0), {}});
            DrawGlyph(image_, glyph.code, at.x, at.y, axes, colour);
        }
    }

    Image& image_;
    std::optional<Matrix4> view_, projection_;
    // Saved as optionals, so a matrix that was unset when pushed is unset again after the pop.
    std::vector<std::optional<Matrix4>> views_, projections_;
    // Left, top, right and bottom as fractions of the display.
    float window_[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    int type_ = 0;
    uint32_t colour_ = 0xFFFFFFFF;
    std::vector<Vertex> stream_;
};

} // namespace

void Paint(Image& image, const Backdrop& backdrop)
{
    const uint32_t rows = image.Height();
    for (uint32_t y = 0; y < rows; ++y) {
        // Three rows give t = 0, 0.5 and 1, so a channel from 0 to 128 runs 0, 64, 128. A single
        // row takes the top colour, avoiding a division by zero.
        const float t = rows > 1 ? static_cast<float>(y) / static_cast<float>(rows - 1) : 0.0f;
        auto channel = [t](uint32_t top, uint32_t bottom, int shift) {
            const float a = static_cast<float>((top >> shift) & 0xFF), b = static_cast<float>((bottom >> shift) & 0xFF);
            return static_cast<uint8_t>(std::lround(a + (b - a) * t));
        };
        const Rgba colour {channel(backdrop.top, backdrop.bottom, 16), channel(backdrop.top, backdrop.bottom, 8),
            channel(backdrop.top, backdrop.bottom, 0), 255};
        for (uint32_t x = 0; x < image.Width(); ++x)
            image.At(x, y) = colour;
    }
}

Image Rasterise(const std::vector<fk::DrawCall>& calls, uint32_t width, uint32_t height, const fk::Camera* camera,
    const Backdrop& backdrop)
{
    Image image(width, height);
    // Painting overwrites every pixel, so it has to come before the replay.
    Paint(image, backdrop);
    Replay(image, camera).Run(calls);
    return image;
}

} // namespace renderer
