/*
 * Lists the current and loaded interiors, then each loaded region by index and name, marking the
 * one being loaded. Everything is read anew on each call from the interior record and the world
 * scene, whose region count bounds the walk through the pointer array.
 */
#include "regions.h"
#include "frame/host.h"
#include "core/host_objects.h"
#include "core/name_keys.h"
#include "core/page_text_forms.h"

namespace {

constexpr uint32_t RegionLoading = 2;

// label, Lexicant's name of the interior, "\n"; nothing for the key 0.
void WriteInterior(page_text::Line& line, const wchar_t* label, const void* record, uint32_t offset)
{
    const auto* key = reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(record) + offset);
    // Both halves must be zero to skip the line; a key with only one zero half is still written.
    if (key->Low == 0 && key->High == 0)
        return;
    line.Append(label);
    WriteKeyName(line, key);
    line.Append(L"\n");
}

} // namespace

const wchar_t* CDebugModeRegions::GetName()
{
    return L"regions";
}

void CDebugModeRegions::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    const void* interiors = InteriorRecord();
    WriteInterior(line, L"Current interior: ", interiors, interior_record::Current);
    WriteInterior(line, L"Loaded interior: ", interiors, interior_record::Loaded);
    const auto* scene = static_cast<const unsigned char*>(WorldScene());
    WriteListCount(line, L"Loaded region", L"", scene + world_scene::RegionList);
    const auto count = host::Read<uint32_t>(scene, world_scene::RegionCount);
    const auto* regions = host::Read<const unsigned char*>(scene, world_scene::Regions);
    const bool loading = host::Read<uint32_t>(scene, world_scene::LoadingState) == RegionLoading;
    const auto loadingIndex = host::Read<uint32_t>(scene, world_scene::LoadingRegion);
    for (uint32_t i = 0; i < count; ++i) {
        line.Append(L"Loaded region ").Decimal(i).Append(L": ");
        // The region pointer itself serves as the key pointer, which relies on the key being at
        // the region's start.
        const auto* region = host::Read<const NameKey*>(regions, i * 4);
        WriteKeyName(line, region);
        // The index alone is not enough: outside the loading state it could still equal some i and
        // mark a region wrongly.
        if (loading && i == loadingIndex)
            line.Append(L" (loading)");
        line.Append(L"\n");
    }
}
