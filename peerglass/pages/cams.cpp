/*
 * Lists the camera manager's slots in index order, one line each, empty ones included. WriteText
 * reads the active camera's pointer once before the loop and compares each slot with it, while
 * WriteCamera adds the address, class, name and number and is entered only for a camera that is
 * not null.
 */
#include "cams.h"
#include "display_text.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/host_type_names.h"
#include "core/page_text_forms.h"

namespace {

constexpr int CameraNameSlot = 5;   // narrow text
constexpr int CameraNumberSlot = 6; // unsigned

void WriteCamera(page_text::Line& line, void* camera)
{
    line.Append(L"0x");
    WritePointer(line, camera);
    line.Append(L" (");
    WriteClassName(line, camera);
    line.Append(L") (");
    const char* name = host::CallSlot<const char*>(camera, CameraNameSlot);
    // The name is its own lookup key here, with its case unchanged, unlike the camera target's.
    WriteNameWithDisplayText(line, name, name);
    line.Append(L") (").Decimal(host::CallSlot<uint32_t>(camera, CameraNumberSlot)).Append(L")");
}

} // namespace

const wchar_t* CDebugModeCams::GetName()
{
    return L"cams";
}

void CDebugModeCams::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    if (!LevelPlayed())
        return;
    const void* manager = CameraManager();
    const void* active = host::Read<const void*>(manager, camera_manager::Active);
    for (uint32_t i = 0; i < camera_manager::CameraCount; ++i) {
        // The slots hold 4-byte pointers, so camera 3 is read 12 bytes after camera 0.
        void* camera = host::Read<void*>(manager, camera_manager::Cameras + i * 4);
        line.Append(L"Cam ").Decimal(i).Append(L": ");
        if (camera)
            WriteCamera(line, camera);
        else
            line.Append(L"null");
        if (camera == active)
            line.Append(L" (active)");
        line.Append(L"\n");
    }
}
