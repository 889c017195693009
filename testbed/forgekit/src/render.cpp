// Forgekit's drawing operations over the testbed's renderer: each call is recorded with the
// model transform it was made under. The render context and the drawing context each have a
// model stack (stack 0); a call is drawn under the render context's top followed by the drawing
// context's top (the render context's matrix applies first). Stacks 1 and 2 belong to the
// render context and are saved and restored as a whole. Whatever the host would not take (a
// stack number it has no such stack for, a pop with nothing pushed, a message that leaves a
// stack or the render state other than it found them) is written into the record as an error.
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>
#include <xmmintrin.h>
#include "host_call_log.h"
#include "kept_texts.h"
#include "recording.h"
#include "testbed_clock.h"
#include "forgekit/render.h"

namespace {

// The render state the host leaves set when the modules' drawing starts: not a value any page
// sets, so a page that puts back a constant instead of what it read is seen.
constexpr int HostRenderState = 7;

constexpr Matrix4 Identity()
{
    Matrix4 m {};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// The transforms the records refer to: blocks that never move, kept when emptied.
class KeptMatrices {
public:
    const Matrix4& Add(const Matrix4& m)
    {
        if (used_ == blocks_.size() * BlockSize)
            blocks_.push_back(std::make_unique<Matrix4[]>(BlockSize));
        Matrix4& kept = blocks_[used_ / BlockSize][used_ % BlockSize];
        ++used_;
        kept = m;
        return kept;
    }
    void Clear() { used_ = 0; }

private:
    static constexpr size_t BlockSize = 256;
    std::vector<std::unique_ptr<Matrix4[]>> blocks_;
    size_t used_ = 0;
};

constexpr Matrix4 IdentityMatrix = Identity();

struct Renderer {
    std::vector<fk::DrawCall> calls;
    std::vector<std::string> errors;
    // The model stacks hold the matrices the records refer to: the kept tops, or the identity at
    // the bottom.
    KeptMatrices kept;
    std::vector<const Matrix4*> renderModel {&IdentityMatrix};
    std::vector<const Matrix4*> drawModel {&IdentityMatrix};
    const Matrix4* transform = &IdentityMatrix; // the two tops composed
    bool stale = false;                         // a stack changed since the transform was composed
    std::array<int, 3> savedStacks {};          // saves of the render context's stacks 1 and 2
    uint32_t width = 1280;
    uint32_t height = 720;
    int renderState = HostRenderState;
    int messageRenderState = HostRenderState;
    std::optional<fk::Camera> camera;
};

// Made when the library loads and never destroyed, so nothing is drawn into a destroyed record.
Renderer* const renderer = new Renderer;

Renderer& R()
{
    return *renderer;
}

int renderContext;
int drawContext;
void* drawContextWord = &drawContext;
int display;

// Each element summed from 0 in the order of k, as a plain loop would, four columns at a time.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    const __m128 rows[4] = {_mm_loadu_ps(b.m[0]), _mm_loadu_ps(b.m[1]), _mm_loadu_ps(b.m[2]), _mm_loadu_ps(b.m[3])};
    Matrix4 out;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        __m128 row = _mm_setzero_ps();
        for (int k = 0; k < 4; ++k)
            row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(a.m[i][k]), rows[k]));
        _mm_storeu_ps(out.m[i], row);
    }
    return out;
}

// The transform of the next record, composed once for the calls made between two stack changes.
// The bottom of each stack is the identity, so a stack holding only it adds nothing.
const Matrix4& CurrentTransform()
{
    Renderer& r = R();
    if (r.stale) {
        const bool render = r.renderModel.size() > 1, draw = r.drawModel.size() > 1;
        r.transform = render && draw ? &r.kept.Add(Multiply(*r.renderModel.back(), *r.drawModel.back()))
            : draw                   ? r.drawModel.back()
                                     : r.renderModel.back();
        r.stale = false;
    }
    return *r.transform;
}

void Recompose()
{
    R().stale = true;
}

const std::wstring& Untexted = NoText();
const std::string NoContext;
const std::string RenderContextName = "render";
const std::string DrawContextName = "draw";
const std::string OtherContextName = "other";

// A new record, its arguments still to be set.
fk::DrawCall& Append(std::string_view op, const std::wstring& text = Untexted, const std::string& context = NoContext)
{
    return R().calls.emplace_back(op, text, CurrentTransform(), context);
}

// The drawing operations below hold the testbed's clock for their recording.
void Record(std::string_view op)
{
    Append(op);
}

template <size_t N>
void Record(std::string_view op, const double (&args)[N])
{
    Append(op).args.Set(args);
}

void Fail(const std::string& error)
{
    Renderer& r = R();
    r.errors.push_back(error);
    Append("Error", KeepText(std::wstring(error.begin(), error.end())).text);
}

const std::string& ContextName(const void* context)
{
    return context == &renderContext ? RenderContextName : context == &drawContext ? DrawContextName : OtherContextName;
}

// The model stack of a context, or null (with an error) for anything that has none.
std::vector<const Matrix4*>* ModelStack(const char* op, const void* context, int stack)
{
    Renderer& r = R();
    std::vector<const Matrix4*>* model = context == &renderContext ? &r.renderModel
        : context == &drawContext                                  ? &r.drawModel
                                                                   : nullptr;
    if (!model)
        Fail(std::string(op) + " on an unknown context");
    else if (stack != 0)
        Fail(std::string(op) + " on stack " + std::to_string(stack) + ", which is not a model stack");
    return stack == 0 ? model : nullptr;
}

// Matrix operations also record which context they were given.
void RecordMatrix(std::string_view op, const void* context, int stack)
{
    Append(op, Untexted, ContextName(context)).args.Set({static_cast<float>(stack)});
}

void RecordMatrix(std::string_view op, const void* context, int stack, const Matrix4& matrix)
{
    Append(op, Untexted, ContextName(context)).args.SetMatrix(stack, matrix);
}

// Stacks 1 and 2, saved and restored on the render context only.
bool SavedStackCall(const char* op, const void* context, int stack)
{
    if (context != &renderContext) {
        Fail(std::string(op) + " on the " + ContextName(context) + " context");
        return false;
    }
    if (stack != 1 && stack != 2) {
        Fail(std::string(op) + " of stack " + std::to_string(stack));
        return false;
    }
    return true;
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
    Renderer& r = R();
    r.calls.clear();
    // Pushes left open keep their matrices in the emptied store.
    std::vector<Matrix4> open;
    for (const auto* model : {&r.renderModel, &r.drawModel})
        for (size_t i = 1; i < model->size(); ++i)
            open.push_back(*(*model)[i]);
    r.kept.Clear();
    auto reopened = open.begin();
    for (auto* model : {&r.renderModel, &r.drawModel})
        for (size_t i = 1; i < model->size(); ++i)
            (*model)[i] = &r.kept.Add(*reopened++);
    Recompose();
    EndTextFrame();
}

const std::vector<std::string>& DrawErrors()
{
    return R().errors;
}

void ResetRenderer()
{
    Renderer& r = R();
    r.errors.clear();
    r.renderModel.assign(1, &IdentityMatrix);
    r.drawModel.assign(1, &IdentityMatrix);
    r.savedStacks = {};
    r.renderState = r.messageRenderState = HostRenderState;
    Recompose();
}

int RenderState()
{
    return R().renderState;
}

void BeginDrawingMessage()
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("BeginDrawingMessage");
    R().messageRenderState = R().renderState;
}

void EndDrawingMessage(const std::string& module, int message)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("EndDrawingMessage", {}, {static_cast<double>(message)}, {},
            std::wstring(module.begin(), module.end()).c_str());
    Renderer& r = R();
    const auto who = [&] { return module + " on message " + std::to_string(message); };
    const auto unbalanced = [&](const char* what, int open) {
        if (open != 0)
            Fail(who() + " left " + what + " with " + std::to_string(open) + " open");
    };
    unbalanced("the render context's stack 0", static_cast<int>(r.renderModel.size()) - 1);
    unbalanced("the drawing context's stack 0", static_cast<int>(r.drawModel.size()) - 1);
    unbalanced("stack 1", r.savedStacks[1]);
    unbalanced("stack 2", r.savedStacks[2]);
    if (r.renderState != r.messageRenderState)
        Fail(who() + " left the render state " + std::to_string(r.renderState) + ", found "
            + std::to_string(r.messageRenderState));
    r.renderModel.resize(1);
    r.drawModel.resize(1);
    r.savedStacks = {};
    r.renderState = r.messageRenderState;
    Recompose();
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

int OpenMatrixPushes()
{
    const Renderer& r = R();
    return static_cast<int>(r.renderModel.size() + r.drawModel.size()) - 2 + r.savedStacks[1] + r.savedStacks[2];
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

fk::DrawCall& RecordText(std::string_view op, const std::wstring& text)
{
    return Append(op, text);
}

extern "C" {

void* GetRenderContext()
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("GetRenderContext");
    return &renderContext;
}

void** CurrentDrawContext()
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("CurrentDrawContext");
    return &drawContextWord;
}

void* GetDisplay()
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("GetDisplay");
    return &display;
}

uint32_t DisplayWidth(void* display)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("DisplayWidth", {display});
    return R().width;
}

uint32_t DisplayHeight(void* display)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("DisplayHeight", {display});
    return R().height;
}

void SetViewWindow(void*, float x0, float y0, float x1, float y1)
{
    const TestbedClock clock;
    Record("SetViewWindow", {x0, y0, x1, y1});
}

void PushMatrixStack(void* context, int stack)
{
    const TestbedClock clock;
    Record("PushMatrixStack", {static_cast<float>(stack)});
    if (SavedStackCall("PushMatrixStack", context, stack))
        ++R().savedStacks[stack];
}

void PopMatrixStack(void* context, int stack)
{
    const TestbedClock clock;
    Record("PopMatrixStack", {static_cast<float>(stack)});
    if (!SavedStackCall("PopMatrixStack", context, stack))
        return;
    if (R().savedStacks[stack] == 0) {
        Fail("PopMatrixStack of stack " + std::to_string(stack) + ", which was not pushed");
        return;
    }
    --R().savedStacks[stack];
}

void SetPerspective(void*, float nearPlane, float farPlane, float fov, float aspect)
{
    const TestbedClock clock;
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
    if (std::vector<const Matrix4*>* model = ModelStack("PushLoadMatrix", context, stack))
        model->push_back(&R().kept.Add(*matrix));
    Recompose();
    RecordMatrix("PushLoadMatrix", context, stack, *matrix);
}

void PushMultMatrix(void* context, int stack, const Matrix4* matrix)
{
    const TestbedClock clock;
    if (std::vector<const Matrix4*>* model = ModelStack("PushMultMatrix", context, stack))
        model->push_back(&R().kept.Add(Multiply(*matrix, *model->back())));
    Recompose();
    RecordMatrix("PushMultMatrix", context, stack, *matrix);
}

void PopMatrix(void* context, int stack)
{
    const TestbedClock clock;
    RecordMatrix("PopMatrix", context, stack);
    std::vector<const Matrix4*>* model = ModelStack("PopMatrix", context, stack);
    if (!model)
        return;
    if (model->size() == 1) {
        Fail(std::string("PopMatrix on the ") + ContextName(context) + " context's stack 0 with nothing pushed");
        return;
    }
    model->pop_back();
    Recompose();
}

Matrix4* FillTranslation(Matrix4* out, float x, float y, float z)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("FillTranslation", {}, {x, y, z});
    *out = Identity();
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

Matrix4* FillScale(Matrix4* out, float x, float y, float z)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("FillScale", {}, {x, y, z});
    *out = Identity();
    out->m[0][0] = x;
    out->m[1][1] = y;
    out->m[2][2] = z;
    return out;
}

Matrix4* MultiplyMatrix(Matrix4* out, const Matrix4* a, const Matrix4* b)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("MultiplyMatrix", {}, {}, {a, b});
    *out = Multiply(*a, *b);
    return out;
}

// Row-vector perspective: clip = (x, y, z, 1) x P, with w = z.
Matrix4* FillPerspective(Matrix4* out, float fovY, float aspect, float nearPlane, float farPlane)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("FillPerspective", {}, {fovY, aspect, nearPlane, farPlane});
    *out = Matrix4 {};
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    out->m[0][0] = yScale / aspect;
    out->m[1][1] = yScale;
    out->m[2][2] = farPlane / (farPlane - nearPlane);
    out->m[2][3] = 1.0f;
    out->m[3][2] = -nearPlane * farPlane / (farPlane - nearPlane);
    return out;
}

Matrix4* ZB_MEMBER InvertMatrix(Matrix4* out, const Matrix4* in, int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("InvertMatrix", {}, {static_cast<double>(zero)}, {in});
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

int GetRenderState(void* context)
{
    const TestbedClock clock;
    if (context != &renderContext)
        Fail(std::string("GetRenderState on the ") + ContextName(context) + " context");
    Record("GetRenderState", {static_cast<float>(R().renderState)});
    return R().renderState;
}

void SetRenderState(void* context, int value)
{
    const TestbedClock clock;
    if (context != &renderContext)
        Fail(std::string("SetRenderState on the ") + ContextName(context) + " context");
    R().renderState = value;
    Record("SetRenderState", {static_cast<float>(value)});
}

void BeginTempShader(TempShader* holder)
{
    const TestbedClock clock;
    holder->Shader = holder;
    Record("BeginTempShader");
}

void EndTempShader(TempShader* holder)
{
    const TestbedClock clock;
    holder->Shader = nullptr;
    Record("EndTempShader");
}

void SetShaderInt(void*, uint32_t tag, int value)
{
    const TestbedClock clock;
    Record("SetShaderInt", {static_cast<double>(tag), static_cast<float>(value)});
}

void* BeginPrimitives(void*, void* shader, int type, uint32_t format, int count, int zero)
{
    const TestbedClock clock;
    Record("BeginPrimitives",
        {shader ? 1.0f : 0.0f, static_cast<float>(type), static_cast<float>(format), static_cast<float>(count),
            static_cast<float>(zero)});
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
    Record("EndPrimitives");
}

} // extern "C"
