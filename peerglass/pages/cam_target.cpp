/*
 * Writes a page about the object the camera manager names as its target, by calling that object's
 * virtual functions through slot numbers. WriteText shows the target's reference first, then goes
 * through the vector, number, yes/no, shadow and name slots, one or more lines for each. Nothing
 * is kept between calls, so every WriteText asks the target anew.
 */
#include "cam_target.h"
#include <cctype>
#include <string>
#include "display_text.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/page_text_forms.h"

namespace {

// The camera target's virtual slots.
constexpr int PositionSlot = 1; // each of these four fills three floats
constexpr int LookSlot = 2;
constexpr int UpSlot = 3;
constexpr int MoveSpeedSlot = 4;
constexpr int UnknownSlot = 5;    // unsigned
constexpr int Unknown2Slot = 6;   // byte
constexpr int InAirSlot = 7;      // boolean
constexpr int Unknown3Slot = 8;   // boolean
constexpr int Unknown4Slot = 9;   // byte
constexpr int ReversingSlot = 10; // boolean
constexpr int ShadowSlot = 12;    // fills the shadow position, then the shadow up direction
constexpr int NameSlot = 13;      // narrow text, or null

const wchar_t* const PosLabels[3] = {L"Cam target pos X: ", L"Cam target pos Y: ", L"Cam target pos Z: "};
const wchar_t* const LookLabels[3] = {L"Cam target look X: ", L"Cam target look Y: ", L"Cam target look Z: "};
const wchar_t* const UpLabels[3] = {L"Cam target up X: ", L"Cam target up Y: ", L"Cam target up Z: "};
const wchar_t* const MoveSpeedLabels[3]
    = {L"Cam target move speed X: ", L"Cam target move speed Y: ", L"Cam target move speed Z: "};
const wchar_t* const ShadowPosLabels[3]
    = {L"Cam target shadow pos X: ", L"Cam target shadow pos Y: ", L"Cam target shadow pos Z: "};
const wchar_t* const ShadowUpLabels[3]
    = {L"Cam target shadow up X: ", L"Cam target shadow up Y: ", L"Cam target shadow up Z: "};

// Fits only slots that return nothing and fill a single vector through the pointer; the shadow
// slot fills two and is called separately.
void WriteVectorSlot(page_text::Line& line, const wchar_t* const labels[3], void* target, int slot)
{
    // Zeroed first, so a slot that leaves the vector alone shows zeros instead of leftover stack
    // contents.
    Vector3 value {};
    host::CallSlot<void>(target, slot, &value);
    WriteVectorLines(line, labels, value);
}

// Builds the lookup key for the display text, so "abc_1" becomes "ABC_1". The name must not be
// null, because std::string cannot be built from a null pointer.
std::string UpperCase(const char* name)
{
    std::string upper(name);
    // toupper is defined only for EOF and values an unsigned char can hold; where char is signed,
    // a byte such as 0xE9 would arrive negative without the inner cast.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The upper-case copy serves only as the key: the name that is shown keeps the case the target
// gave it. A null name is caught here, before UpperCase could receive it.
void WriteNameLine(page_text::Line& line, void* target)
{
    const char* name = host::CallSlot<const char*>(target, NameSlot);
    line.Append(L"Cam target name: ");
    if (name)
        WriteNameWithDisplayText(line, UpperCase(name).c_str(), name);
    else
        line.Append(L"null");
    line.Append(L"\n");
}

} // namespace

const wchar_t* CDebugModeCamTarget::GetName()
{
    return L"cam target";
}

// Every line after the target's own asks the target, so a page without one ends there.
void CDebugModeCamTarget::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    if (!LevelPlayed())
        return;
    void* target = host::Read<void*>(CameraManager(), camera_manager::Target);
    line.Append(L"Cam target: ");
    WriteReference(line, target);
    line.Append(L"\n");
    if (!target)
        return;
    WriteVectorSlot(line, PosLabels, target, PositionSlot);
    WriteVectorSlot(line, LookLabels, target, LookSlot);
    WriteVectorSlot(line, UpLabels, target, UpSlot);
    WriteVectorSlot(line, MoveSpeedLabels, target, MoveSpeedSlot);
    WriteUnsignedLine(line, L"Cam target unknown: ", host::CallSlot<uint32_t>(target, UnknownSlot));
    // The return type has to match the slot's: read as 32 bits, a byte result could bring
    // undefined upper bits with it.
    WriteUnsignedLine(line, L"Cam target unknown 2: ", host::CallSlot<uint8_t>(target, Unknown2Slot));
    WriteYesNoLine(line, L"Cam target is in air: ", host::CallSlot<bool>(target, InAirSlot));
    WriteYesNoLine(line, L"Cam target unknown 3: ", host::CallSlot<bool>(target, Unknown3Slot));
    WriteUnsignedLine(line, L"Cam target unknown 4: ", host::CallSlot<uint8_t>(target, Unknown4Slot));
    WriteYesNoLine(line, L"Cam target is reversing: ", host::CallSlot<bool>(target, ReversingSlot));
    // One call fills both vectors, so it is made before either is written. Swapping the two
    // arguments would put the direction under the position labels.
    Vector3 shadowPosition {}, shadowUp {};
    host::CallSlot<void>(target, ShadowSlot, &shadowPosition, &shadowUp);
    WriteVectorLines(line, ShadowPosLabels, shadowPosition);
    WriteVectorLines(line, ShadowUpLabels, shadowUp);
    WriteNameLine(line, target);
}
