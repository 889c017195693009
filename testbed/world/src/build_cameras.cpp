// The camera manager: its 32 camera slots, the active camera and the camera target, and the
// game's display texts that cameras and targets are named with.
#include <optional>
#include <string>
#include <vector>
#include "builder.h"
#include "logged_slot.h"
#include "host_camera_layouts.h"

namespace world {

namespace {

// The slot constants serve both as the position in the virtual table and as the number that is
// logged, so the two agree.
constexpr int CameraNameSlot = 5;
constexpr int CameraNumberSlot = 6;
constexpr int TargetShadowSlot = 12;
// Also the fallback when the file has no "active".
constexpr int32_t NoActiveCamera = -1;

// The vector is made on first use and never deleted, so it stays usable while other static objects
// are destroyed at exit.
std::vector<int>& TargetCalls()
{
    static auto* calls = new std::vector<int>;
    return *calls;
}

// Called through the camera's virtual table, with the camera itself as the first parameter. The
// caller gets the camera's own pointer, not a copy of the text. Camera calls are logged but not
// added to TargetCalls, which is for the target alone.
const char* ZB_MEMBER CameraName(HostManagedCamera* camera)
{
    LogSlotCall(fk::WordSlot, camera, CameraNameSlot);
    return camera->Name;
}

uint32_t ZB_MEMBER CameraNumber(HostManagedCamera* camera)
{
    LogSlotCall(fk::WordSlot, camera, CameraNumberSlot);
    return camera->Number;
}

// Each slot of the target notes that it was called, then answers.
template <int Slot, Vector3 HostCameraTarget::*Field>
void ZB_MEMBER TargetVector(HostCameraTarget* target, Vector3* out)
{
    LogSlotCall(fk::VectorSlot, target, Slot);
    TargetCalls().push_back(Slot);
    *out = target->*Field;
}

// Slot and field are template arguments because a table entry is a bare function address with no
// room for extra data: every pair becomes a function of its own.
template <int Slot, typename T, T HostCameraTarget::*Field>
T ZB_MEMBER TargetValue(HostCameraTarget* target)
{
    LogSlotCall(fk::WordSlot, target, Slot);
    TargetCalls().push_back(Slot);
    return target->*Field;
}

// Turns the stored byte into a real bool, so a byte of 2 would answer true just as 1 does.
template <int Slot, uint8_t HostCameraTarget::*Field>
bool ZB_MEMBER TargetFlag(HostCameraTarget* target)
{
    LogSlotCall(fk::WordSlot, target, Slot);
    TargetCalls().push_back(Slot);
    return target->*Field != 0;
}

// Written out by hand since it fills two vectors, which the templates above do not cover. Both
// pointers are written through without a check, so the caller has to give both.
void ZB_MEMBER TargetShadow(HostCameraTarget* target, Vector3* position, Vector3* up)
{
    LogSlotCall(fk::TwoVectorsSlot, target, TargetShadowSlot);
    TargetCalls().push_back(TargetShadowSlot);
    *position = target->ShadowPosition;
    *up = target->ShadowUp;
}

// UTF-8 as wide characters; none for a code point a 16-bit wide character cannot hold.
std::optional<std::wstring> DecodeUtf8(const std::string& text)
{
    std::wstring wide;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0x41 none, 0xC3 one, 0xE2 two, 0xF0 three.
        const int extra = lead < 0x80 ? 0 : lead >= 0xE0 ? (lead >= 0xF0 ? 3 : 2) : 1;
        // Three following bytes encode code points from U+10000 up, which would need two 16-bit
        // units. One such character refuses the whole text.
        if (extra == 3)
            return std::nullopt;
        // The mask strips the length bits from the lead byte, and each following byte then adds
        // six bits. For E2 82 AC the code goes 0x2, 0x82, 0x20AC, the euro sign.
        uint32_t code = extra == 0 ? lead : lead & (extra == 1 ? 0x1F : 0x0F);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        wide += static_cast<wchar_t>(code);
        i += 1 + extra;
    }
    return wide;
}

// Brings functions of different signatures to the one pointer type that the table lists hold.
template <typename F>
void* Slot(F function)
{
    return reinterpret_cast<void*>(function);
}

} // namespace

// Slot numbers in the order they were called, repeats included. The reference is to the live list:
// later calls lengthen it and ClearCameraTargetCalls empties it, so copy it to keep a snapshot.
const std::vector<int>& CameraTargetCalls()
{
    return TargetCalls();
}

void ClearCameraTargetCalls()
{
    TargetCalls().clear();
}

void* Builder::BuildCameraTarget(Fields& fields)
{
    // In each entry the first number is the place in the virtual table and the template argument
    // is the number that gets logged and recorded. Keep them equal, or the call list names a
    // different slot from the one called.
    auto* target = Make<HostCameraTarget>(fields, "CameraTarget",
        {{1, Slot(&TargetVector<1, &HostCameraTarget::Position>)}, {2, Slot(&TargetVector<2, &HostCameraTarget::Look>)},
            {3, Slot(&TargetVector<3, &HostCameraTarget::Up>)},
            {4, Slot(&TargetVector<4, &HostCameraTarget::MoveSpeed>)},
            {5, Slot(&TargetValue<5, uint32_t, &HostCameraTarget::Unknown>)},
            {6, Slot(&TargetValue<6, uint8_t, &HostCameraTarget::Unknown2>)},
            {7, Slot(&TargetFlag<7, &HostCameraTarget::InAir>)}, {8, Slot(&TargetFlag<8, &HostCameraTarget::Unknown3>)},
            {9, Slot(&TargetValue<9, uint8_t, &HostCameraTarget::Unknown4>)},
            {10, Slot(&TargetFlag<10, &HostCameraTarget::Reversing>)}, {TargetShadowSlot, Slot(&TargetShadow)},
            {13, Slot(&TargetValue<13, const char*, &HostCameraTarget::Name>)}});
    target->Position = fields.Vector("position", {});
    target->Look = fields.Vector("look", {0.0f, 0.0f, 1.0f});
    target->Up = fields.Vector("up", {0.0f, 1.0f, 0.0f});
    target->MoveSpeed = fields.Vector("moveSpeed", {});
    target->Unknown = fields.Word("unknown", 0);
    target->Unknown2 = fields.Byte("unknown2", 0);
    // Flags are stored as 1 or 0 in byte fields, which TargetFlag reads back.
    target->InAir = fields.Flag("inAir", false) ? 1 : 0;
    target->Unknown3 = fields.Flag("unknown3", false) ? 1 : 0;
    target->Unknown4 = fields.Byte("unknown4", 0);
    target->Reversing = fields.Flag("reversing", false) ? 1 : 0;
    // Falls back to the target's own position, so "position" has to be read before this line.
    target->ShadowPosition = fields.Vector("shadowPosition", target->Position);
    target->ShadowUp = fields.Vector("shadowUp", {0.0f, 1.0f, 0.0f});
    if (const std::optional<std::string> name = fields.NullableText("name"))
        target->Name = CopyText(*name);
    fields.Finish();
    return target;
}

// A manager is made even when the file gives none; it then has no cameras, no active camera and no
// target from the file.
void Builder::BuildCameraManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("camera manager");
    auto* manager = Make<HostCameraManager>(fields, "CameraManager");
    std::vector<std::optional<Fields>> cameras = fields.NullableObjects("cameras", "camera");
    // Has to come before the loop, which writes to the fixed Cameras array by index.
    if (cameras.size() > CameraSlots)
        fields.Fail("cameras", "the camera manager has " + std::to_string(CameraSlots) + " camera slots");
    for (size_t i = 0; i < cameras.size(); ++i) {
        // A null entry still takes up its index: with [null, camera] the camera lands in slot 1.
        if (!cameras[i])
            continue;
        auto* camera = Make<HostManagedCamera>(
            *cameras[i], "Camera", {{CameraNameSlot, Slot(&CameraName)}, {CameraNumberSlot, Slot(&CameraNumber)}});
        camera->Name = CopyText(cameras[i]->Text("name", ""));
        camera->Number = cameras[i]->Word("number", 0);
        cameras[i]->Finish();
        manager->Cameras[i] = camera;
    }
    const int32_t active = fields.Signed("active", NoActiveCamera);
    // The range is tested before cameras[active] is read, so a bad number never indexes the
    // vector. With three cameras, 3 and -2 are refused, and so is 1 when the second entry is null.
    if (active != NoActiveCamera && (active < 0 || active >= static_cast<int32_t>(cameras.size()) || !cameras[active]))
        fields.Fail("active", "the active camera is -1 (none) or the slot of one of \"cameras\"");
    if (active != NoActiveCamera)
        manager->Active = manager->Cameras[active];
    if (std::optional<Fields> target = fields.Object("target", "camera target"))
        manager->Target = BuildCameraTarget(*target);
    fields.Finish();
    state_.CameraManager = manager;
}

void Builder::BuildDisplayTexts(Fields& top)
{
    for (Fields& fields : top.Objects("displayTexts", "display text")) {
        const std::string key = fields.Text("key", "");
        // A missing key reads as empty text, so it is refused here too.
        if (key.empty())
            fields.Fail("key", "a display text has a key");
        // Each text is stored before the next one is read, so the second of two entries with the
        // same key is the one that fails.
        if (state_.DisplayTexts.count(key))
            fields.Fail("key", "another display text has the key \"" + key + "\"");
        const std::optional<std::wstring> text = DecodeUtf8(fields.Text("text", ""));
        if (!text)
            fields.Fail("text", "expected text of the Basic Multilingual Plane");
        state_.DisplayTexts[key] = *text;
        fields.Finish();
    }
}

} // namespace world
