#include "page_line.h"
#include <cmath>
#include <cwchar>
#include <string_view>
#include "frame/forgekit.h"
#include "peerglass/page_text_numbers.h"

namespace page_text {

// The stream throws only when a page has asked it to; the builder's end lets nothing escape.
Line::~Line()
{
    try {
        Write();
    } catch (...) {
    }
}

// Labels are short: copied as they are read, without measuring them first.
Line& Line::Append(const wchar_t* piece)
{
    if (text_.width() != 0)
        return Append(piece, std::wcslen(piece));
    size_t used = used_;
    for (; *piece; ++piece) {
        if (used == Capacity) {
            used_ = used;
            Write();
            used = 0;
        }
        buffer_[used++] = *piece;
    }
    used_ = used;
    return *this;
}

// Text goes through the stream's own insertion when a field width is set, so that it is padded
// and the width used up as the stream would.
Line& Line::Append(const wchar_t* piece, size_t length)
{
    if (text_.width() == 0)
        return Put(piece, length);
    Write();
    text_ << std::wstring_view(piece, length);
    return *this;
}

Line& Line::Decimal(uint32_t magnitude, bool negative)
{
    wchar_t digits[DecimalRoom];
    const wchar_t* first = DecimalDigits(digits, magnitude, negative);
    return Put(first, static_cast<size_t>(digits + DecimalRoom - first));
}

Line& Line::Signed(int32_t value)
{
    const bool negative = value < 0;
    return Decimal(negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value), negative);
}

// "%f": room for the largest double's 309 integer digits, sign, point and six decimals.
Line& Line::Fixed(double value)
{
    wchar_t digits[328];
    const int length = std::swprintf(digits, 328, L"%f", value);
    return length > 0 ? Put(digits, static_cast<size_t>(length)) : *this;
}

// A float times 10^6 is exact in a double (24 and 14 significant bits), so its six decimals are
// that product rounded to the nearest integer. Exact halves, values that show as a negative
// zero, and magnitudes past 2^53 (with infinities and NaN) are left to the formatted print,
// whose rounding there is the C library's own.
Line& Line::Fixed(float value)
{
    constexpr double Exact = 9007199254740992.0; // 2^53
    const double scaled = std::fabs(static_cast<double>(value) * 1e6);
    if (!(scaled < Exact))
        return Fixed(static_cast<double>(value));
    const double whole = std::floor(scaled);
    const double rest = scaled - whole;
    const auto units = static_cast<uint64_t>(whole) + (rest > 0.5 ? 1 : 0);
    if (rest == 0.5 || (units == 0 && std::signbit(value)))
        return Fixed(static_cast<double>(value));
    if (std::signbit(value))
        Put(L"-", 1);
    Digits(units / 1000000, 1);
    Put(L".", 1);
    return Digits(units % 1000000, 6);
}

// The plain forms of "%g": from 1e-4 to below 1e6, six significant digits of the widened float,
// which times 10^(5 - exponent) is within 2^-33 of its exact product, so the digits round as the
// exact value does except within that of a half. Near halves, other magnitudes, infinities and
// NaN are the formatted print's to write: 0.
size_t PlainGeneral(float value, wchar_t (&digits)[PlainGeneralRoom])
{
    size_t length = 0;
    if (value == 0.0f) {
        if (std::signbit(value))
            digits[length++] = L'-';
        digits[length++] = L'0';
        return length;
    }
    static const double Powers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude >= Powers[0] && magnitude < 1e6))
        return 0;
    int exponent = -4;
    while (magnitude >= Powers[exponent + 5])
        ++exponent;
    const double scaled = magnitude * Powers[9 - exponent];
    const double whole = std::floor(scaled);
    const double rest = scaled - whole;
    if (std::fabs(rest - 0.5) < 1e-6)
        return 0;
    auto units = static_cast<uint32_t>(whole) + (rest > 0.5 ? 1u : 0u);
    if (units == 1000000) {
        units = 100000;
        if (++exponent == 6)
            return 0;
    }
    if (std::signbit(value))
        digits[length++] = L'-';
    if (exponent < 0) {
        digits[length++] = L'0';
        digits[length++] = L'.';
        for (int zero = exponent + 1; zero < 0; ++zero)
            digits[length++] = L'0';
    }
    wchar_t significant[6];
    for (int i = 5; i >= 0; --i, units /= 10)
        significant[i] = static_cast<wchar_t>(L'0' + units % 10);
    int kept = 6;
    while (kept > 1 && kept > exponent + 1 && significant[kept - 1] == L'0')
        --kept;
    for (int i = 0; i < kept; ++i) {
        if (i == exponent + 1 && exponent >= 0)
            digits[length++] = L'.';
        digits[length++] = significant[i];
    }
    return length;
}

// With other settings on the stream than a new stream's, the stream writes the float.
Line& Line::General(float value)
{
    constexpr std::ios_base::fmtflags Defaults = std::ios_base::skipws | std::ios_base::dec;
    if (text_.width() != 0 || text_.precision() != 6 || text_.flags() != Defaults)
        return Streamed(value);
    wchar_t digits[PlainGeneralRoom];
    const size_t length = PlainGeneral(value, digits);
    return length ? Put(digits, length) : Streamed(value);
}

Line& Line::Streamed(float value)
{
    Write();
    text_ << value;
    return *this;
}

Line& Line::Hex8(uint32_t value)
{
    wchar_t digits[8];
    for (int i = 7; i >= 0; --i, value >>= 4)
        digits[i] = L"0123456789ABCDEF"[value & 15];
    return Put(digits, 8);
}

Line& Line::Widened(const char* narrow)
{
    wchar_t* wide = WidenText(narrow);
    if (!wide)
        return *this;
    Append(wide);
    SupportDeleteArray(wide);
    return *this;
}

Line& Line::Narrow(const char* narrow)
{
    return narrow ? Widened(narrow) : Append(L"null");
}

void Line::Write()
{
    if (used_ == 0)
        return;
    text_.write(buffer_, static_cast<std::streamsize>(used_));
    used_ = 0;
}

PageText& Line::Stream()
{
    Write();
    return text_;
}

// Numbers ignore the field width, as the stream's write does. A piece longer than the whole
// buffer goes straight to the stream after what is built.
Line& Line::Put(const wchar_t* piece, size_t length)
{
    if (used_ + length > Capacity)
        Write();
    if (length > Capacity) {
        text_.write(piece, static_cast<std::streamsize>(length));
        return *this;
    }
    std::wmemcpy(buffer_ + used_, piece, length);
    used_ += length;
    return *this;
}

// Decimal digits, zero-padded to the minimum count.
Line& Line::Digits(uint64_t value, int minimum)
{
    wchar_t digits[20];
    int count = 0;
    do {
        digits[19 - count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value || count < minimum);
    return Put(digits + 20 - count, static_cast<size_t>(count));
}

} // namespace page_text
