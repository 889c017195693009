#include "page_text_forms.h"
#include <cwchar>
#include "frame/host.h"
#include "host_type_names.h"
#include "peerglass/page_text_numbers.h"
#include "style.h"

namespace {

constexpr uint32_t CarNameOffset = 248;  // pointer to the car's narrow name

// A list header: two 32-bit unsigned words.
constexpr uint32_t ListCapacityWord = 0;
constexpr uint32_t ListCountWord = 4;
constexpr uint32_t ListHeaderStride = 16;
constexpr int EntityListCount = 10;

const wchar_t* const EntityListNames[EntityListCount] = {
    L" static entity",      L" static phys entity", L" intersect entity",   L" dyna phys entity",
    L" fence entity",       L" anim coll",          L" anim entity",        L" unknown",
    L" road segment entity", L" path segment entity",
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

// Appends Forgekit's wide copy of a narrow text and frees the copy.
void WriteWidened(PageText& text, const char* narrow)
{
    wchar_t* wide = WidenText(narrow);
    text << wide;
    SupportDeleteArray(wide);
}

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

void WriteStreamFloat(PageText& text, float value)
{
    text << value;
}

void WritePointer(PageText& text, const void* pointer)
{
    wchar_t digits[9];
    std::swprintf(digits, 9, L"%08X", host::Address(pointer));
    text << digits;
}

void WriteReference(PageText& text, const void* object)
{
    if (!object) {
        text << L"null";
        return;
    }
    text << L"0x";
    WritePointer(text, object);
    text << L" (";
    WriteClassName(text, object);
    text << L")";
}

void WriteCarReference(PageText& text, const void* car)
{
    if (!car) {
        text << L"null";
        return;
    }
    text << L"0x";
    WritePointer(text, car);
    text << L" (";
    WriteWidened(text, host::Read<const char*>(car, CarNameOffset));
    text << L")";
}

std::wstring NarrowToWide(const char* text)
{
    if (!text)
        return L"null";
    wchar_t* wide = WidenText(text);
    std::wstring copy(wide);
    SupportDeleteArray(wide);
    return copy;
}

void WriteListCount(PageText& text, const wchar_t* prefix, const wchar_t* listName, const void* header)
{
    text << prefix << listName << L" list count: ";
    WriteUnsigned(text, host::Read<uint32_t>(header, ListCountWord));
    text << L"/";
    WriteUnsigned(text, host::Read<uint32_t>(header, ListCapacityWord));
    text << L"\n";
}

void WriteEntityListCounts(PageText& text, const wchar_t* prefix, const void* block)
{
    const wchar_t* const* names = Style().UseLegacyNames ? LegacyEntityListNames : EntityListNames;
    const auto* headers = static_cast<const unsigned char*>(block);
    for (int i = 0; i < EntityListCount; ++i)
        WriteListCount(text, prefix, names[i], headers + i * ListHeaderStride);
}

void WriteFloatLine(PageText& text, const wchar_t* label, float value)
{
    text << label;
    WriteFloat(text, value);
    text << L"\n";
}

void WriteSignedLine(PageText& text, const wchar_t* label, int32_t value)
{
    text << label;
    WriteSigned(text, value);
    text << L"\n";
}

void WriteUnsignedLine(PageText& text, const wchar_t* label, uint32_t value)
{
    text << label;
    WriteUnsigned(text, value);
    text << L"\n";
}

void WriteYesNoLine(PageText& text, const wchar_t* label, bool flag)
{
    text << label;
    WriteYesNo(text, flag);
    text << L"\n";
}

void WriteVectorLines(PageText& text, const wchar_t* const labels[3], const Vector3& value)
{
    WriteFloatLine(text, labels[0], value.x);
    WriteFloatLine(text, labels[1], value.y);
    WriteFloatLine(text, labels[2], value.z);
}
