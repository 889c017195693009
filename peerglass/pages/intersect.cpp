/*
 * Prints the player character's position and the result of the game's intersect query made at that
 * position. Without a player character only the base page's text appears.
 */
#include "intersect.h"
#include "frame/host.h"
#include "core/host_objects.h"
#include "core/page_text_forms.h"

namespace {

const wchar_t* const PosLabels[3] = {L"Pos X: ", L"Pos Y: ", L"Pos Z: "};
const wchar_t* const NormalLabels[3] = {L"Intersect normal X: ", L"Intersect normal Y: ", L"Intersect normal Z: "};
const wchar_t* const HitLabels[3] = {L"Intersect pos X: ", L"Intersect pos Y: ", L"Intersect pos Z: "};

} // namespace

const wchar_t* CDebugModeIntersect::GetName()
{
    return L"intersect";
}

void CDebugModeIntersect::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    const void* player = PlayerCharacter();
    if (!player)
        return;
    WriteVectorLines(line, PosLabels, host::Read<Vector3>(player, character::Position));
    void* manager = IntersectManager();
    line.Append(L"Intersect manager: 0x");
    WritePointer(line, manager);
    line.Append(L"\n");
    // The query is given the character's own position, not a copy of it.
    const auto* position
        = reinterpret_cast<const Vector3*>(static_cast<const unsigned char*>(player) + character::Position);
    // The query fills these through their addresses; starting them at zero keeps the values
    // defined where it writes nothing.
    uint8_t found = 0;
    Vector3 normal {}, hit {};
    const uint32_t surface = IntersectQuery(manager, position, &found, &normal, &hit);
    // The surface type and the found flag are printed for a miss too. The normal and the hit
    // position follow only when something was found.
    WriteUnsignedLine(line, L"Intersect surface type: ", surface);
    WriteYesNoLine(line, L"Intersect found: ", found != 0);
    if (!found)
        return;
    WriteVectorLines(line, NormalLabels, normal);
    WriteVectorLines(line, HitLabels, hit);
}
