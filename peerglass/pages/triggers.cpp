#include "triggers.h"
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>
#include "core/draw_primitives.h"
#include "frame/checked_string.h"
#include "frame/host.h"
#include "core/label_fade.h"
#include "core/name_keys.h"
#include "core/page_line.h"
#include "core/page_text_forms.h"
#include "core/screen_label.h"
#include "core/text_buffer.h"
#include "core/widened_text.h"

namespace {

namespace trigger_manager {
constexpr uint32_t Count = 0x8;          // unsigned
constexpr uint32_t Volumes = 0xc;        // array of 500 volume pointers
constexpr uint32_t EnteredCount = 0x7dc; // unsigned
constexpr uint32_t Entered = 0x7ec;      // array of entered volume pointers
constexpr uint32_t Slots = 500;
} // namespace trigger_manager

namespace trigger_volume {
constexpr uint32_t Key = 0x8;          // 64-bit name key
constexpr uint32_t Locator = 0x28;     // pointer
constexpr uint32_t Position = 0x2c;    // X, Y, Z floats
constexpr uint32_t Flags = 0x38;       // byte
constexpr uint32_t Radius = 0x44;      // float, volumes that are not rectangular
constexpr uint32_t HalfExtents = 0x68; // X, Y, Z floats, rectangular volumes
constexpr uint32_t Orientation = 0x78; // 4x4 floats, rectangular volumes
} // namespace trigger_volume

namespace locator {
constexpr uint32_t Key = 0x8;       // 64-bit name key
constexpr uint32_t Flags = 0x1c;    // byte
constexpr uint32_t Position = 0x20; // X, Y, Z floats
constexpr uint32_t Event = 0x3c;    // signed, type 0
constexpr uint32_t Text = 0x48;     // pointer to narrow text, type 9
constexpr uint32_t Group = 0x80;    // signed, type 13
constexpr int TypeSlot = 3;         // returns the locator type
} // namespace locator

constexpr uint32_t EventLocator = 0;
constexpr uint32_t ActionEventLocator = 9;
constexpr uint32_t PedGroupLocator = 13;

const wchar_t* const LocatorTypeNames[15] = {
    L"event locator",
    L"script locator",
    L"locator",
    L"car start",
    L"spline locator",
    L"zone event locator",
    L"occlusion locator",
    L"interior entrance locator",
    L"directional locator",
    L"action event locator",
    L"FOV locator",
    nullptr,
    L"static cam locator",
    L"ped group locator",
    nullptr,
};

constexpr uint32_t SelectedColour = 0xFF00FFFF;
constexpr uint32_t ActiveColour = 0xFF0000FF;
constexpr uint32_t InactiveColour = 0xFF000000;

constexpr int BoxVertices = 24;
constexpr int BoxRenderState = 3;
constexpr size_t LabelRoom = 128; // the label text's first size: most labels fit, longer ones grow it

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

const NameKey* KeyAt(const void* object, uint32_t offset)
{
    return reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(object) + offset);
}

// The manager's count, never more than its array's 500 slots, so a bad count cannot read past it.
uint32_t VolumeCount(const void* manager)
{
    return std::min(host::Read<uint32_t>(manager, trigger_manager::Count), trigger_manager::Slots);
}

void* Volume(const void* manager, uint32_t i)
{
    return host::Read<void*>(manager, trigger_manager::Volumes + i * 4);
}

// The rectangular volume's type and the base type it is cast from: the same for every volume, so
// looked up once for a pass over them.
struct RectType {
    const void* Type;
    const void* Base;
};

RectType FindRectType()
{
    const void* type = RectTriggerVolumeType(0);
    return {type, TriggerVolumeTypeOf(type)};
}

bool IsRect(void* volume, const RectType& rect)
{
    return DynamicCast(volume, 0, rect.Base, rect.Type, 0) != nullptr;
}

using LineBuffer = wchar_t[TextBuffer::Capacity];

// The type's name, or "type" and its number in the buffer for a type without one.
const wchar_t* TypeName(uint32_t type, wchar_t (&unnamed)[24])
{
    if (type < 15 && LocatorTypeNames[type])
        return LocatorTypeNames[type];
    std::swprintf(unnamed, 24, L"type %d", static_cast<int32_t>(type));
    return unnamed;
}

// The locator's type text into the buffer through the bounded copy. The name and the numbers are
// short; only an action event locator's text can make it long. An action event locator without
// its text shows "null" there, as a null name does, rather than handing a null text to the
// formatted print.
void CopyLocatorType(LineBuffer& buffer, void* locatorObject)
{
    const auto type = host::CallSlot<uint32_t>(locatorObject, locator::TypeSlot);
    wchar_t unnamed[24];
    const wchar_t* name = TypeName(type, unnamed);
    if (type == EventLocator) {
        std::swprintf(
            buffer, TextBuffer::Capacity, L"%ls (event %d)", name, host::Read<int32_t>(locatorObject, locator::Event));
        return;
    }
    if (type == PedGroupLocator) {
        std::swprintf(
            buffer, TextBuffer::Capacity, L"%ls (group %d)", name, host::Read<int32_t>(locatorObject, locator::Group));
        return;
    }
    if (type != ActionEventLocator) {
        CheckedCopy(buffer, name, TextBuffer::Capacity);
        return;
    }
    const WidenedText text(host::Read<const char*>(locatorObject, locator::Text));
    const int written = std::swprintf(buffer, TextBuffer::Capacity, L"%ls (%ls)", name, text.Text());
    if (written >= 0 && written < static_cast<int>(TextBuffer::Capacity))
        return;
    std::wstring whole = name;
    whole.append(L" (").append(text.Text()).append(L")");
    CheckedCopy(buffer, whole.c_str(), TextBuffer::Capacity);
}

// A coordinate as "%g" writes it, its plain forms by the page text's own digits: the formatted
// print's number conversion takes a lock around its pool of big numbers in some C libraries. The
// longest "%g" of a float ("-3.40282e+38") fits the plain forms' room.
using CoordinateText = wchar_t[page_text::PlainGeneralRoom];

const wchar_t* GeneralForm(float value, CoordinateText& text)
{
    const size_t length = page_text::PlainGeneral(value, text);
    if (!length) {
        std::swprintf(text, std::size(text), L"%g", static_cast<double>(value));
        return text;
    }
    text[length] = L'\0';
    return text;
}

// Each part is at most one line buffer long. A line that fits one buffer is written from it; a
// longer one is formatted into four and goes through the bounded copy, which cuts it after 2047
// characters and reports it, where the formatted print alone would leave the buffer's content
// undefined. The buffers are filled before use, so none is cleared.
void WriteEnteredLine(PageText& text, uint32_t k, void* volume, const RectType& rect)
{
    static const wchar_t Format[] = L"Player entered trigger %d: %ls (%ls) at (%ls, %ls, %ls) in %ls (%ls)";
    void* locatorObject = host::Read<void*>(volume, trigger_volume::Locator);
    LineBuffer name;
    CopyKeyName(name, KeyAt(volume, trigger_volume::Key));
    LineBuffer locatorName;
    CopyKeyName(locatorName, KeyAt(locatorObject, locator::Key));
    LineBuffer type;
    CopyLocatorType(type, locatorObject);
    const auto position = host::Read<Vector3>(locatorObject, locator::Position);
    const wchar_t* shape = IsRect(volume, rect) ? L"rect" : L"sphere";
    CoordinateText xText, yText, zText;
    const wchar_t* x = GeneralForm(position.x, xText);
    const wchar_t* y = GeneralForm(position.y, yText);
    const wchar_t* z = GeneralForm(position.z, zText);
    LineBuffer line;
    const int written = std::swprintf(
        line, TextBuffer::Capacity, Format, static_cast<int>(k), name, shape, x, y, z, locatorName, type);
    if (written < 0 || written >= static_cast<int>(TextBuffer::Capacity)) {
        std::vector<wchar_t> whole(4 * TextBuffer::Capacity);
        std::swprintf(whole.data(), whole.size(), Format, static_cast<int>(k), name, shape, x, y, z, locatorName, type);
        CheckedCopy(line, whole.data(), TextBuffer::Capacity);
    }
    text << line << L"\n";
}

uint32_t BoxColour(const void* volume)
{
    const void* locatorObject = Pointer(volume, trigger_volume::Locator);
    if ((host::Read<uint8_t>(locatorObject, locator::Flags) & 1) == 0)
        return InactiveColour;
    return (host::Read<uint8_t>(volume, trigger_volume::Flags) & 1) ? SelectedColour : ActiveColour;
}

struct Box {
    Vector3 Min, Max;
    Matrix4 World;
};

Box VolumeBox(void* volume, const RectType& rect)
{
    const auto position = host::Read<Vector3>(volume, trigger_volume::Position);
    if (IsRect(volume, rect)) {
        const auto half = host::Read<Vector3>(volume, trigger_volume::HalfExtents);
        const auto stored = host::Read<Matrix4>(volume, trigger_volume::Orientation);
        Box box {{-half.x, -half.y, -half.z}, half, {}};
        InvertMatrix(&box.World, &stored, 0);
        box.World.m[3][0] += position.x;
        box.World.m[3][1] += position.y;
        box.World.m[3][2] += position.z;
        return box;
    }
    const auto r = host::Read<float>(volume, trigger_volume::Radius);
    return {{-r, -r, -r}, {r, r, r}, Translation(position.x, position.y, position.z)};
}

// The twelve edges: along X at y0 (z0, z1), along Z at y0 (x0, x1), the same at y1, then
// along Y at (x0, z0), (x1, z0), (x1, z1), (x0, z1); each from its lower end.
void AddBoxEdges(void* stream, const Vector3& lo, const Vector3& hi, uint32_t colour)
{
    const float x[2] = {lo.x, hi.x}, z[2] = {lo.z, hi.z};
    auto vertex = [&](float vx, float vy, float vz) {
        SetVertexColour(stream, colour, 0);
        AddPosition(stream, vx, vy, vz);
    };
    for (float y : {lo.y, hi.y}) {
        for (float vz : z) {
            vertex(x[0], y, vz);
            vertex(x[1], y, vz);
        }
        for (float vx : x) {
            vertex(vx, y, z[0]);
            vertex(vx, y, z[1]);
        }
    }
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        vertex(x[c[0]], lo.y, z[c[1]]);
        vertex(x[c[0]], hi.y, z[c[1]]);
    }
}

void DrawVolume(void* ctx, void* volume, const RectType& rect)
{
    const Box box = VolumeBox(volume, rect);
    PushMultMatrix(ctx, 0, &box.World);
    void* stream = BeginPrimitives(ctx, nullptr, LineList, ColouredVertexFormat, BoxVertices, 0);
    AddBoxEdges(stream, box.Min, box.Max, BoxColour(volume));
    EndPrimitives(ctx, stream);
    PopMatrix(ctx, 0);
}

// Lexicant's names as they come, without the key fallback of the page text, into the label
// text that one frame's labels share.
void MakeLabelText(std::wstring& label, const void* volume)
{
    const void* locatorObject = Pointer(volume, trigger_volume::Locator);
    label.clear();
    AppendKeyName(label, KeyAt(volume, trigger_volume::Key));
    label += L" (";
    AppendKeyName(label, KeyAt(locatorObject, locator::Key));
    label += L')';
}

} // namespace

const wchar_t* CDebugModeTriggers::GetName()
{
    return L"triggers";
}

void CDebugModeTriggers::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    const void* manager = TriggerManager();
    if (!manager)
        return;
    text << L"Triggers: ";
    WriteUnsigned(text, host::Read<uint32_t>(manager, trigger_manager::Count));
    text << L"/500\n";
    const auto entered = host::Read<uint32_t>(manager, trigger_manager::EnteredCount);
    const RectType rect = FindRectType();
    for (uint32_t k = 0; k < entered; ++k)
        WriteEnteredLine(text, k, host::Read<void*>(manager, trigger_manager::Entered + k * 4), rect);
}

// A world without a trigger manager draws no boxes rather than reading through null.
void CDebugModeTriggers::DrawWorldA()
{
    const void* manager = TriggerManager();
    if (!manager)
        return;
    void* ctx = GetRenderContext();
    const int saved = GetRenderState(ctx);
    SetRenderState(ctx, BoxRenderState);
    const uint32_t count = VolumeCount(manager);
    const RectType rect = FindRectType();
    for (uint32_t i = 0; i < count; ++i)
        DrawVolume(ctx, Volume(manager, i), rect);
    SetRenderState(ctx, saved);
}

void CDebugModeTriggers::DrawWithFont(float aspect, void* font)
{
    CDebugMode::DrawWithFont(aspect, font);
    const bool mainView = ScreenLabel::HasMainView();
    const void* manager = TriggerManager();
    if (!mainView || !manager)
        return;
    ScreenLabel labels(font, LabelKind::World);
    std::wstring label;
    label.reserve(LabelRoom);
    const uint32_t count = VolumeCount(manager);
    for (uint32_t i = 0; i < count; ++i) {
        const void* volume = Volume(manager, i);
        const auto position = host::Read<Vector3>(volume, trigger_volume::Position);
        const std::optional<float> opacity = DistanceOpacity(CameraDistance(labels.CameraWorld(), position));
        if (!opacity)
            continue;
        MakeLabelText(label, volume);
        labels.Draw(position, label.c_str(), FadedLabelColours(*opacity));
    }
}
