// The value forms pages share, written by a plug-in built from Peerglass's page tools.
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <sstream>
#include <vector>
#include "forgekit/testbed.h"
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

// Each test fills a request, sends it to the PageKitProbe plug-in as a message and compares the
// wide text that comes back. The helpers for numbers, integers and objects only set up the request
// and pass it to one common sender, and Start has to run first so that the plug-in is there to
// answer. Expected texts are mostly spelled out; the two float sweeps instead take theirs from the
// C library or the standard stream. The fixed addresses here let the reference tests write out
// whole lines.
void* const kPhysicsObject = reinterpret_cast<void*>(0x1C000100);
void* const kCar = reinterpret_cast<void*>(0x1C000800);

// Copies the bytes, since reading a float through an integer pointer would break the aliasing
// rules. Failure messages use it because NaNs with different bits can print alike.
uint32_t BitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class PageTextForms : public TestbedTest {
protected:
    // The option is set once the plug-in is loaded and before the launcher starts.
    void Start(bool legacyNames = false)
    {
        LoadWorld("forms.json");
        Load({"PageKitProbe"});
        if (legacyNames)
            launcher().Set("PageKitProbe", "UseLegacyNames", "1");
        launcher().Start();
    }

    // Takes the request by value, so filling in the output fields leaves the caller's copy alone
    // and a test can send it again with one field changed. The buffer starts zeroed, so a request
    // that writes nothing gives an empty string. The plug-in's return value is handed on only when
    // asked for.
    std::wstring Form(ProbeFormCall call, int* result = nullptr)
    {
        wchar_t out[4096] = {};
        call.Out = out;
        call.Capacity = 4096;
        const int sent = launcher().SendTo("PageKitProbe", ProbeFormMessage, &call);
        if (result)
            *result = sent;
        return out;
    }

    // A float passed here widens to double exactly, so no digits are lost on the way to the
    // plug-in.
    std::wstring Number(ProbeForm form, double number)
    {
        ProbeFormCall call {};
        call.Form = form;
        call.Number = number;
        return Form(call);
    }

    std::wstring Integer(ProbeForm form, int32_t integer)
    {
        ProbeFormCall call {};
        call.Form = form;
        call.Integer = integer;
        return Form(call);
    }

    std::wstring Object(ProbeForm form, const void* object)
    {
        ProbeFormCall call {};
        call.Form = form;
        call.Object = object;
        return Form(call);
    }
};

TEST_F(PageTextForms, FloatsShowSixDecimalsAfterWideningToDouble)
{
    Start();
    EXPECT_EQ(Number(FormFloat, 1.5), L"1.500000");
    EXPECT_EQ(Number(FormFloat, -0.25), L"-0.250000");
    EXPECT_EQ(Number(FormFloat, static_cast<double>(0.1f)), L"0.100000");
    // The first nonzero digit is the seventh decimal, so six decimals show only zeros.
    EXPECT_EQ(Number(FormFloat, 1e-7), L"0.000000");
    EXPECT_EQ(Number(FormFloat, -0.0), L"-0.000000");
}

// A float line's value is the float widened and printed with "%f": exact halves round as the C
// library rounds them, values that round to zero keep their sign, and huge values, infinities
// and NaN come out as the library prints them.
TEST_F(PageTextForms, FloatLinesShowTheWidenedFloatAsTheFormattedPrintDoes)
{
    Start();
    // 0.0078125 and 0.0234375 are exact in binary and end in a 5 at the seventh decimal, so they
    // are true ties, one after an even digit and one after an odd one. -4e-7f rounds to a negative
    // zero, while -6e-7f reaches -0.000001.
    const float edges[] = {0.0f, -0.0f, 1.5f, -0.25f, 0.1f, 1e-7f, -1e-7f, -4e-7f, -6e-7f, 0.0078125f, 0.0234375f,
        -0.0078125f, 2.5f / 1e6f, 123456.789f, -98765.4321f, 16777216.0f, 1e12f, 9.0e9f, 1e20f, -3.4028235e38f,
        1.4e-45f, 1.17549435e-38f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()};
    std::vector<float> values(std::begin(edges), std::end(edges));
    // A fixed seed gives the same values on every run, and unsigned arithmetic wraps by
    // definition, so the overflow is harmless.
    uint32_t bits = 12345;
    for (int i = 0; i < 3000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // Every multiple of 1/128 has at most seven decimals, and an odd numerator always leaves a
        // final 5 there, so about half of these are exact ties. The numerator stays below 2^24 and
        // converts to float without loss.
        values.push_back(static_cast<float>(static_cast<int32_t>(bits) % 2000000) / 128.0f);
    }
    EXPECT_EQ(Number(FormFloatLine, 0.1f), L"Value: 0.100000\n");
    EXPECT_EQ(Number(FormFloatLine, -1e-7f), L"Value: -0.000000\n");
    // The nearest float is 123456.7890625, a tie at the seventh decimal that goes to the even
    // digit 2.
    EXPECT_EQ(Number(FormFloatLine, 123456.789f), L"Value: 123456.789062\n");
    for (const float value : values) {
        wchar_t expected[400];
        // The longest finite float has 39 digits before the point, so a line needs fewer than 60
        // characters of the 400.
        std::swprintf(expected, 400, L"Value: %f\n", static_cast<double>(value));
        // Compares texts, not numbers, so NaN can match too. ASSERT ends the test at the first
        // mismatch instead of reporting thousands.
        ASSERT_EQ(Number(FormFloatLine, value), expected) << "bits " << std::hex << BitsOf(value);
    }
}

// The defaults are six significant digits with no trailing zeros, and the exponent form once the
// exponent reaches 6.
TEST_F(PageTextForms, StreamFloatsKeepTheStreamDefaults)
{
    Start();
    EXPECT_EQ(Number(FormStreamFloat, 1.0), L"1");
    EXPECT_EQ(Number(FormStreamFloat, 0.5), L"0.5");
    EXPECT_EQ(Number(FormStreamFloat, -0.70710677), L"-0.707107");
    EXPECT_EQ(Number(FormStreamFloat, 1e6), L"1e+06");
}

// The line builder's float form writes what the stream writes with its defaults: around the
// powers of ten where the digits and the exponent form change, at halves of the sixth digit, at
// zero, the ends of the range and beyond it, and over a spread of bit patterns.
TEST_F(PageTextForms, StreamFloatsAreWhatTheStreamWritesOverEdgeValues)
{
    Start();
    // Several of these sit where rounding changes the form: 999999.4f stays 999999, but 999999.5f
    // rounds up to a seventh digit and becomes 1e+06.
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.3f, 1.5f, 100.25f, 65536.0f, 1e-4f, -1e-4f,
        9.99999e-5f, 1e-5f, 2.5e-5f, 0.00012345f, 0.000100000005f, 99999.95f, 999999.4f, 999999.5f, 999999.6f, 1e6f,
        123456.5f, 1234567.0f, 1.0000005f, 0.12345650f, 8.5f, 1.4e-45f, 1.17549435e-38f, 3.4028235e38f, -3.4028235e38f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()};
    // Takes each power with its two neighbouring floats, and with products about half a unit of
    // the sixth digit below it, where rounding decides whether the text moves up to the next
    // power.
    for (float power = 1e-5f; power < 1e7f; power *= 10.0f)
        for (const float edge : {power, std::nextafter(power, 0.0f), std::nextafter(power, 1e30f), power * 0.9999995f,
                 power * 0.99999949f, power * 0.99999951f})
            values.push_back(edge);
    uint32_t bits = 777;
    for (int i = 0; i < 3000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // Raw bit patterns are mostly very large or very small, so these two add values of
        // everyday size: up to about 19531 here, and below 1 in magnitude on the next line.
        values.push_back(static_cast<float>(static_cast<int32_t>(bits) % 20000000) / 1024.0f);
        values.push_back(static_cast<float>(static_cast<int32_t>(bits) % 2000000) / 2e6f);
    }
    for (const float value : values) {
        // A new stream for each value keeps the default formatting and starts with empty text.
        std::wostringstream expected;
        expected << value;
        ASSERT_EQ(Number(FormStreamFloat, value), expected.str()) << "bits " << std::hex << BitsOf(value);
    }
}

TEST_F(PageTextForms, IntegersAreDecimalWithoutLeadingZeros)
{
    Start();
    EXPECT_EQ(Integer(FormSigned, -12), L"-12");
    EXPECT_EQ(Integer(FormSigned, 0), L"0");
    EXPECT_EQ(Integer(FormSigned, -1), L"-1");
    // The same 32 bits read as unsigned give 2^32 - 1.
    EXPECT_EQ(Integer(FormUnsigned, -1), L"4294967295");
}

TEST_F(PageTextForms, PointersAreEightUpperCaseDigitsAndReferencesNameTheClass)
{
    Start();
    // The bare pointer form pads to eight digits and has no 0x, unlike the reference forms below.
    EXPECT_EQ(Object(FormPointer, reinterpret_cast<void*>(0x12FF7C)), L"0012FF7C");
    EXPECT_EQ(Object(FormReference, nullptr), L"null");
    EXPECT_EQ(Object(FormReference, kPhysicsObject), L"0x1C000100 (.?AVPhysicsObject@sim@@)");
    EXPECT_EQ(Object(FormCarReference, nullptr), L"null");
    EXPECT_EQ(Object(FormCarReference, kCar), L"0x1C000800 (city_bus)");
}

TEST_F(PageTextForms, NarrowTextIsWidenedAndANullTextShowsNull)
{
    Start();
    // Zeroed fields make the text pointer null for the first request; the same request is then
    // sent again with a text.
    ProbeFormCall call {};
    call.Form = FormNarrowToWide;
    EXPECT_EQ(Form(call), L"null");
    call.Narrow = "kerb_stone";
    EXPECT_EQ(Form(call), L"kerb_stone");
}

TEST_F(PageTextForms, KeysShowTheirNameOrTheirHexadecimalValue)
{
    Start();
    const NameKey known = fk::KeyOf("lamp_post_07");
    // The first word is the low half. This key has no known name, so the name form is empty and
    // the text form falls back to hexadecimal.
    const NameKey lowOnly {0xABCD, 0};
    const NameKey both {0x5, 0x12};
    EXPECT_EQ(Object(FormKeyName, &known), L"lamp_post_07");
    EXPECT_EQ(Object(FormKeyName, &lowOnly), L"");
    EXPECT_EQ(Object(FormKeyText, &known), L"lamp_post_07");
    // The high word is written without padding and the low word with eight digits: "0" then
    // "0000ABCD" makes nine digits. The next key gives "12" then "00000005".
    EXPECT_EQ(Object(FormKeyText, &lowOnly), L"0x00000ABCD");
    EXPECT_EQ(Object(FormKeyText, &both), L"0x1200000005");
}

TEST_F(PageTextForms, AListCountShowsTheSecondWordOverTheFirst)
{
    Start();
    // The words are printed as they stand, with no check that the count fits: 5 over 2 is shown as
    // 5/2.
    const uint32_t header[2] = {2, 5};
    ProbeFormCall call {};
    call.Form = FormListCount;
    call.Prefix = L"Loaded region";
    call.ListName = L"";
    call.Object = header;
    EXPECT_EQ(Form(call), L"Loaded region list count: 5/2\n");
}

// A line is built in a buffer of 1024 characters; longer texts go on past it whole and in order.
TEST_F(PageTextForms, AListCountLongerThanTheLineBufferKeepsItsOrder)
{
    Start();
    const uint32_t header[2] = {7, 40};
    // The prefix alone passes the 1024 characters, and the list name is then added after that
    // point. The whole line has 1100 + 900 + 18 = 2018 characters, which still fits the 4096 of
    // the receiving buffer.
    const std::wstring prefix(1100, L'p');
    const std::wstring listName(900, L'n');
    ProbeFormCall call {};
    call.Form = FormListCount;
    call.Prefix = prefix.c_str();
    call.ListName = listName.c_str();
    call.Object = header;
    EXPECT_EQ(Form(call), prefix + listName + L" list count: 40/7\n");
}

// Ten lists side by side, four words each. The last two words of a list stay zero in these tests.
struct ListBlock {
    uint32_t words[10][4];
};

// Gives every list its own pair of numbers, so a swapped line or a wrong offset shows up in the
// text: list 3 must read 3/103.
ListBlock TenLists()
{
    ListBlock block {};
    for (uint32_t i = 0; i < 10; ++i) {
        block.words[i][0] = 100 + i; // capacity
        block.words[i][1] = i;       // count
    }
    return block;
}

TEST_F(PageTextForms, EntityListCountsUseTheCurrentNames)
{
    Start();
    const ListBlock block = TenLists();
    ProbeFormCall call {};
    call.Form = FormEntityListCounts;
    call.Prefix = L"Region";
    call.Object = &block;
    EXPECT_EQ(Form(call),
        L"Region static entity list count: 0/100\n"
        L"Region static phys entity list count: 1/101\n"
        L"Region intersect entity list count: 2/102\n"
        L"Region dyna phys entity list count: 3/103\n"
        L"Region fence entity list count: 4/104\n"
        L"Region anim coll list count: 5/105\n"
        L"Region anim entity list count: 6/106\n"
        L"Region unknown list count: 7/107\n"
        L"Region road segment entity list count: 8/108\n"
        L"Region path segment entity list count: 9/109\n");
}

// Sends the same block as the test above, so only the names may differ; the numbers, the order and
// the unknown list's line stay the same.
TEST_F(PageTextForms, EntityListCountsUseTheLegacyNamesWhenAsked)
{
    Start(true);
    const ListBlock block = TenLists();
    ProbeFormCall call {};
    call.Form = FormEntityListCounts;
    call.Prefix = L"Region";
    call.Object = &block;
    EXPECT_EQ(Form(call),
        L"Region static world mesh list count: 0/100\n"
        L"Region static world prop list count: 1/101\n"
        L"Region ground collision list count: 2/102\n"
        L"Region characters, cars and breakable world prop list count: 3/103\n"
        L"Region wall collision list count: 4/104\n"
        L"Region dynamic world mesh list count: 5/105\n"
        L"Region world mesh list count: 6/106\n"
        L"Region unknown list count: 7/107\n"
        L"Region road node segment list count: 8/108\n"
        L"Region ped node segment list count: 9/109\n");
}

TEST_F(PageTextForms, ALongTextIsCutToTheBufferAndReportedOnce)
{
    Start();
    const std::string long_text(3000, 'a');
    ProbeFormCall call {};
    call.Form = FormBufferCopyNarrow;
    call.Narrow = long_text.c_str();
    // Starts at a value that neither outcome gives, so the 0 below must have come from the
    // plug-in.
    int result = -1;
    // 2047 characters and the terminator make a buffer of 2048.
    EXPECT_EQ(Form(call, &result), std::wstring(2047, L'a'));
    EXPECT_EQ(result, 0);
    const fk::ReporterState* reporter = fk::FindReporter("PageKitProbe.zorb");
    ASSERT_NE(reporter, nullptr);
    // Comparing the whole list also proves that the cut was reported once and nothing else was.
    EXPECT_EQ(reporter->failures,
        std::vector<std::string> {"An attempt was made to copy a string into a buffer too short to hold the string."});
}

TEST_F(PageTextForms, FormattedLinesTakeWideTextAsLs)
{
    Start();
    ProbeFormCall call {};
    call.Form = FormBufferFormat;
    call.Integer = 3;
    call.ListName = L"lamp_post_07";
    call.Number = 1.5;
    int result = -1;
    EXPECT_EQ(Form(call, &result), L"Trigger 3: lamp_post_07 at 1.500000");
    // A text that fits returns 1, where the cut text above returned 0.
    EXPECT_EQ(result, 1);
}

} // namespace
