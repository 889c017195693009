#include "regions.h"
#include "frame/host.h"
#include "host_objects.h"
#include "name_keys.h"
#include "page_text_forms.h"

namespace {

constexpr uint32_t RegionLoading = 2;

// label, Lexicant's name of the interior, "\n"; nothing for the key 0.
void WriteInterior(PageText& text, const wchar_t* label, const void* record, uint32_t offset)
{
    const auto* key = reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(record) + offset);
    if (key->Low == 0 && key->High == 0)
        return;
    text << label;
    WriteKeyName(text, key);
    text << L"\n";
}

} // namespace

const wchar_t* CDebugModeRegions::GetName()
{
    return L"regions";
}

void CDebugModeRegions::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    const void* interiors = InteriorRecord();
    WriteInterior(text, L"Current interior: ", interiors, interior_record::Current);
    WriteInterior(text, L"Loaded interior: ", interiors, interior_record::Loaded);
    const auto* scene = static_cast<const unsigned char*>(WorldScene());
    WriteListCount(text, L"Loaded region", L"", scene + world_scene::RegionList);
    const auto count = host::Read<uint32_t>(scene, world_scene::RegionCount);
    const auto* regions = host::Read<const unsigned char*>(scene, world_scene::Regions);
    const bool loading = host::Read<uint32_t>(scene, world_scene::LoadingState) == RegionLoading;
    const auto loadingIndex = host::Read<uint32_t>(scene, world_scene::LoadingRegion);
    for (uint32_t i = 0; i < count; ++i) {
        text << L"Loaded region ";
        WriteUnsigned(text, i);
        text << L": ";
        const auto* region = host::Read<const NameKey*>(regions, i * 4);
        WriteKeyName(text, region);
        if (loading && i == loadingIndex)
            text << L" (loading)";
        text << L"\n";
    }
}
