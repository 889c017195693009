/*
 * Turns values, object references and list headers into the characters a page shows. Where a form
 * takes either a PageText or a page_text::Line, the Line one does the work and the PageText one
 * runs it through WriteLines on a builder of its own, which reaches the stream before the call
 * returns. A page that mixes both on one stream has to call Write or Stream on its own Line first,
 * or the text still held there comes out after the later piece. Host objects are read at fixed
 * byte offsets, and only the reference forms check for null.
 */
#include "page_text_forms.h"
#include <cwchar>
#include "frame/host.h"
#include "host_type_names.h"
#include "page_line.h"
#include "peerglass/page_text_numbers.h"
#include "style.h"
#include "widened_text.h"

namespace {

constexpr uint32_t CarNameOffset = 248; // pointer to the car's narrow name

// A list header: two 32-bit unsigned words.
constexpr uint32_t ListCapacityWord = 0;
// A header with 64 at byte 0 and 3 at byte 4 shows as "3/64".
constexpr uint32_t ListCountWord = 4;
// Only the first 8 bytes of each 16-byte header are read; the tenth header starts at byte 144 of
// the block.
constexpr uint32_t ListHeaderStride = 16;
constexpr int EntityListCount = 10;

// The position is the key: name i labels header i, so both tables keep the same order. Each name
// starts with a space because the prefix is written directly before it.
const wchar_t* const EntityListNames[EntityListCount] = {
    L" static entity",
    L" static phys entity",
    L" intersect entity",
    L" dyna phys entity",
    L" fence entity",
    L" anim coll",
    L" anim entity",
    L" unknown",
    L" road segment entity",
    L" path segment entity",
};

const wchar_t* const LegacyEntityListNames[EntityListCount] = {
    L" static world mesh",
    L" static world prop",
    L" ground collision",
    L" characters, cars and breakable world prop",
    L" wall collision",
    L" dynamic world mesh",
    L" world mesh",
    L" unknown",
    L" road node segment",
    L" ped node segment",
};

} // namespace

void WriteFloat(PageText& text, double value)
{
    page_text::WriteFixed(text, value);
}

void WriteSigned(PageText& text, int32_t value)
{
    page_text::WriteDecimalSigned(text, value);
}

void WriteUnsigned(PageText& text, uint32_t value)
{
    page_text::WriteDecimal(text, value);
}

// Unlike the forms above, this one follows the stream's settings: with a width, another precision
// or other flags set, Line::General lets the stream write the value. With the defaults 0.5f gives
// "0.5".
void WriteStreamFloat(PageText& text, float value)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { line.General(value); });
}

void WritePointer(PageText& text, const void* pointer)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WritePointer(line, pointer); });
}

void WriteReference(PageText& text, const void* object)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteReference(line, object); });
}

void WriteCarReference(PageText& text, const void* car)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteCarReference(line, car); });
}

void WritePointer(page_text::Line& line, const void* pointer)
{
    line.Hex8(host::Address(pointer));
}

void WriteReference(page_text::Line& line, const void* object)
{
    if (!object) {
        line.Append(L"null");
        return;
    }
    // Widened appends nothing when no wide copy can be had, so the brackets then stand empty.
    line.Append(L"0x").Hex8(host::Address(object)).Append(L" (").Widened(HostClassName(object)).Append(L")");
}

void WriteCarReference(page_text::Line& line, const void* car)
{
    if (!car) {
        line.Append(L"null");
        return;
    }
    line.Append(L"0x").Hex8(host::Address(car)).Append(L" (");
    line.Widened(host::Read<const char*>(car, CarNameOffset)).Append(L")");
}

// The WidenedText ends with this statement, so the caller gets a string that owns its characters.
std::wstring NarrowToWide(const char* text)
{
    return WidenedText(text).Text();
}

void WriteListCount(page_text::Line& line, const wchar_t* prefix, const wchar_t* listName, const void* header)
{
    line.Append(prefix).Append(listName).Append(L" list count: ");
    line.Decimal(host::Read<uint32_t>(header, ListCountWord)).Append(L"/");
    line.Decimal(host::Read<uint32_t>(header, ListCapacityWord)).Append(L"\n");
}

void WriteEntityListCounts(page_text::Line& line, const wchar_t* prefix, const void* block)
{
    // Chosen on each call, so a changed style shows at the next write.
    const wchar_t* const* names = Style().UseLegacyNames ? LegacyEntityListNames : EntityListNames;
    const auto* headers = static_cast<const unsigned char*>(block);
    for (int i = 0; i < EntityListCount; ++i)
        WriteListCount(line, prefix, names[i], headers + i * ListHeaderStride);
}

void WriteFloatLine(page_text::Line& line, const wchar_t* label, float value)
{
    line.Append(label).Fixed(value).Append(L"\n");
}

// Line::Signed negates in unsigned arithmetic, so even -2147483648 comes out with all its digits.
void WriteSignedLine(page_text::Line& line, const wchar_t* label, int32_t value)
{
    line.Append(label).Signed(value).Append(L"\n");
}

void WriteUnsignedLine(page_text::Line& line, const wchar_t* label, uint32_t value)
{
    line.Append(label).Decimal(value).Append(L"\n");
}

void WriteYesNoLine(page_text::Line& line, const wchar_t* label, bool flag)
{
    line.Append(label).Append(flag ? L"yes" : L"no").Append(L"\n");
}

void WriteVectorLines(page_text::Line& line, const wchar_t* const labels[3], const Vector3& value)
{
    WriteFloatLine(line, labels[0], value.x);
    WriteFloatLine(line, labels[1], value.y);
    WriteFloatLine(line, labels[2], value.z);
}

void WriteListCount(PageText& text, const wchar_t* prefix, const wchar_t* listName, const void* header)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteListCount(line, prefix, listName, header); });
}

void WriteEntityListCounts(PageText& text, const wchar_t* prefix, const void* block)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteEntityListCounts(line, prefix, block); });
}

void WriteFloatLine(PageText& text, const wchar_t* label, float value)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteFloatLine(line, label, value); });
}
