// Forgekit's drawing operations over the testbed's renderer: each call is recorded with the
// model transform it was made under. The render context and the drawing context share one
// model matrix stack (stack 0); stacks 1 and 2 are only counted.
#include <cmath>
#include <optional>
#include <vector>
#include "testbed_clock.h"
#include "forgekit/render.h"

namespace {

struct Renderer {
    std::vector<fk::DrawCall> calls;
    std::vector<Matrix4> model{Identity()};
    int savedStacks = 0;
    uint32_t width = 1280;
    uint32_t height = 720;
    fk::Projection projection;
    int renderState = 0;
    std::optional<fk::Camera> camera;

    static Matrix4 Identity()
    {
        Matrix4 m{};
        for (int i = 0; i < 4; ++i)
            m.m[i][i] = 1.0f;
        return m;
    }
};

Renderer& R()
{
    static auto* renderer = new Renderer;
    return *renderer;
}

int renderContext;
int drawContext;
void* drawContextWord = &drawContext;
int display;

void Record(const char* op, std::vector<double> args, std::string context = "")
{
    const TestbedClock clock;
    Renderer& r = R();
    r.calls.push_back({op, std::move(args), L"", r.model.back(), std::move(context)});
}

// Matrix operations also record which context they were given.
void RecordMatrix(const char* op, const void* context, std::vector<double> args)
{
    Record(op, std::move(args), context == &renderContext ? "render" : context == &drawContext ? "draw" : "other");
}

Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                out.m[i][j] += a.m[i][k] * b.m[k][j];
    return out;
}

std::vector<double> Flat(const Matrix4& m)
{
    return std::vector<double>(&m.m[0][0], &m.m[0][0] + 16);
}

} // namespace

namespace fk {

const std::vector<DrawCall>& DrawCalls()
{
    return R().calls;
}

void ClearDrawCalls()
{
    const TestbedClock clock;
    R().calls.clear();
}

void SetDisplaySize(uint32_t width, uint32_t height)
{
    R().width = width;
    R().height = height;
}

uint32_t DisplayWidthPixels()
{
    return R().width;
}

uint32_t DisplayHeightPixels()
{
    return R().height;
}

Projection CurrentProjection()
{
    return R().projection;
}

int OpenMatrixPushes()
{
    return static_cast<int>(R().model.size()) - 1 + R().savedStacks;
}

std::wstring OverlayPageText(const std::vector<DrawCall>& calls)
{
    std::wstring text;
    int windows = 0;
    for (const DrawCall& call : calls) {
        if (call.op == "SetViewWindow" && ++windows == 2)
            break;
        if (windows == 1 && call.op == "DrawText")
            text = call.text;
    }
    return text;
}

void RecordText(const char* op, const std::wstring& text, std::vector<double> args)
{
    const TestbedClock clock;
    Renderer& r = R();
    r.calls.push_back({op, std::move(args), text, r.model.back(), ""});
}

void SetMainCamera(const Camera& camera)
{
    R().camera = camera;
}

void ClearMainCamera()
{
    R().camera.reset();
}

const Camera* MainCamera()
{
    return R().camera ? &*R().camera : nullptr;
}

Matrix4 CameraProjection(float fov, float aspect, float nearPlane, float farPlane)
{
    Matrix4 projection;
    FillPerspective(&projection, 2.0f * std::atan(std::tan(fov / 2.0f) / aspect), aspect, nearPlane, farPlane);
    return projection;
}

} // namespace fk

extern "C" {

void* GetRenderContext()
{
    const TestbedClock clock;
    return &renderContext;
}

void** CurrentDrawContext()
{
    const TestbedClock clock;
    return &drawContextWord;
}

void* GetDisplay()
{
    const TestbedClock clock;
    return &display;
}

uint32_t DisplayWidth(void*)
{
    const TestbedClock clock;
    return R().width;
}

uint32_t DisplayHeight(void*)
{
    const TestbedClock clock;
    return R().height;
}

void SetViewWindow(void*, float x0, float y0, float x1, float y1)
{
    const TestbedClock clock;
    Record("SetViewWindow", {x0, y0, x1, y1});
}

void PushMatrixStack(void*, int stack)
{
    const TestbedClock clock;
    ++R().savedStacks;
    Record("PushMatrixStack", {static_cast<float>(stack)});
}

void PopMatrixStack(void*, int stack)
{
    const TestbedClock clock;
    --R().savedStacks;
    Record("PopMatrixStack", {static_cast<float>(stack)});
}

void SetPerspective(void*, float nearPlane, float farPlane, float fov, float aspect)
{
    const TestbedClock clock;
    R().projection = {nearPlane, farPlane, fov, aspect};
    Record("SetPerspective", {nearPlane, farPlane, fov, aspect});
}

void RenderContextSettingA(void*, int value)
{
    const TestbedClock clock;
    Record("RenderContextSettingA", {static_cast<float>(value)});
}

void RenderContextSettingB(void*, int value)
{
    const TestbedClock clock;
    Record("RenderContextSettingB", {static_cast<float>(value)});
}

void RenderContextSettingC(void*, int value)
{
    const TestbedClock clock;
    Record("RenderContextSettingC", {static_cast<float>(value)});
}

void DrawContextSettingA(void*, int value)
{
    const TestbedClock clock;
    Record("DrawContextSettingA", {static_cast<float>(value)});
}

void DrawContextSettingB(void*, int value)
{
    const TestbedClock clock;
    Record("DrawContextSettingB", {static_cast<float>(value)});
}

void PushLoadMatrix(void* context, int stack, const Matrix4* matrix)
{
    const TestbedClock clock;
    R().model.push_back(*matrix);
    std::vector<double> args{static_cast<float>(stack)};
    auto flat = Flat(*matrix);
    args.insert(args.end(), flat.begin(), flat.end());
    RecordMatrix("PushLoadMatrix", context, args);
}

void PushMultMatrix(void* context, int stack, const Matrix4* matrix)
{
    const TestbedClock clock;
    Renderer& r = R();
    r.model.push_back(Multiply(*matrix, r.model.back()));
    std::vector<double> args{static_cast<float>(stack)};
    auto flat = Flat(*matrix);
    args.insert(args.end(), flat.begin(), flat.end());
    RecordMatrix("PushMultMatrix", context, args);
}

void PopMatrix(void* context, int stack)
{
    const TestbedClock clock;
    Renderer& r = R();
    if (r.model.size() > 1)
        r.model.pop_back();
    RecordMatrix("PopMatrix", context, {static_cast<float>(stack)});
}

Matrix4* FillTranslation(Matrix4* out, float x, float y, float z)
{
    const TestbedClock clock;
    *out = Renderer::Identity();
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

Matrix4* FillScale(Matrix4* out, float x, float y, float z)
{
    const TestbedClock clock;
    *out = Renderer::Identity();
    out->m[0][0] = x;
    out->m[1][1] = y;
    out->m[2][2] = z;
    return out;
}

Matrix4* MultiplyMatrix(Matrix4* out, const Matrix4* a, const Matrix4* b)
{
    const TestbedClock clock;
    *out = Multiply(*a, *b);
    return out;
}

// Row-vector perspective: clip = (x, y, z, 1) x P, with w = z.
Matrix4* FillPerspective(Matrix4* out, float fovY, float aspect, float nearPlane, float farPlane)
{
    const TestbedClock clock;
    *out = Matrix4{};
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    out->m[0][0] = yScale / aspect;
    out->m[1][1] = yScale;
    out->m[2][2] = farPlane / (farPlane - nearPlane);
    out->m[2][3] = 1.0f;
    out->m[3][2] = -nearPlane * farPlane / (farPlane - nearPlane);
    return out;
}

Matrix4* ZB_MEMBER InvertMatrix(Matrix4* out, const Matrix4* in, int)
{
    const TestbedClock clock;
    float a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            a[i][j] = j < 4 ? in->m[i][j] : (j - 4 == i ? 1.0f : 0.0f);
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        if (a[pivot][col] == 0.0f)
            return out;
        for (int j = 0; j < 8; ++j)
            std::swap(a[col][j], a[pivot][j]);
        const float scale = a[col][col];
        for (int j = 0; j < 8; ++j)
            a[col][j] /= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == col)
                continue;
            const float factor = a[row][col];
            for (int j = 0; j < 8; ++j)
                a[row][j] -= factor * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out->m[i][j] = a[i][j + 4];
    return out;
}

int GetRenderState(void*)
{
    const TestbedClock clock;
    return R().renderState;
}

void SetRenderState(void*, int value)
{
    const TestbedClock clock;
    R().renderState = value;
    Record("SetRenderState", {static_cast<float>(value)});
}

void BeginTempShader(TempShader* holder)
{
    const TestbedClock clock;
    holder->Shader = holder;
    Record("BeginTempShader", {});
}

void EndTempShader(TempShader* holder)
{
    const TestbedClock clock;
    holder->Shader = nullptr;
    Record("EndTempShader", {});
}

void SetShaderInt(void*, uint32_t tag, int value)
{
    const TestbedClock clock;
    Record("SetShaderInt", {static_cast<double>(tag), static_cast<float>(value)});
}

void* BeginPrimitives(void*, void* shader, int type, uint32_t format, int count, int zero)
{
    const TestbedClock clock;
    Record("BeginPrimitives", {shader ? 1.0f : 0.0f, static_cast<float>(type), static_cast<float>(format),
                               static_cast<float>(count), static_cast<float>(zero)});
    return &renderContext;
}

void AddVertex(void*, float x, float y, float z, uint32_t colour, float u, float v)
{
    const TestbedClock clock;
    Record("AddVertex", {x, y, z, static_cast<double>(colour), u, v});
}

void SetVertexColour(void*, uint32_t colour, int zero)
{
    const TestbedClock clock;
    Record("SetVertexColour", {static_cast<double>(colour), static_cast<float>(zero)});
}

void AddPosition(void*, float x, float y, float z)
{
    const TestbedClock clock;
    Record("AddPosition", {x, y, z});
}

void EndPrimitives(void*, void*)
{
    const TestbedClock clock;
    Record("EndPrimitives", {});
}

} // extern "C"
