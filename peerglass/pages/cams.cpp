#include "cams.h"
#include "display_text.h"
#include "frame/host.h"
#include "host_objects.h"
#include "host_type_names.h"
#include "page_text_forms.h"

namespace {

constexpr int CameraNameSlot = 5;     // narrow text
constexpr int CameraNumberSlot = 6;   // unsigned

void WriteCamera(PageText& text, void* camera)
{
    text << L"0x";
    WritePointer(text, camera);
    text << L" (";
    WriteClassName(text, camera);
    text << L") (";
    const char* name = host::CallSlot<const char*>(camera, CameraNameSlot);
    WriteNameWithDisplayText(text, name, name);
    text << L") (";
    WriteUnsigned(text, host::CallSlot<uint32_t>(camera, CameraNumberSlot));
    text << L")";
}

} // namespace

const wchar_t* CDebugModeCams::GetName()
{
    return L"cams";
}

void CDebugModeCams::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    if (!InGameplay())
        return;
    const void* manager = CameraManager();
    const void* active = host::Read<const void*>(manager, camera_manager::Active);
    for (uint32_t i = 0; i < camera_manager::CameraCount; ++i) {
        void* camera = host::Read<void*>(manager, camera_manager::Cameras + i * 4);
        text << L"Cam ";
        WriteUnsigned(text, i);
        text << L": ";
        if (camera)
            WriteCamera(text, camera);
        else
            text << L"null";
        if (camera == active)
            text << L" (active)";
        text << L"\n";
    }
}
