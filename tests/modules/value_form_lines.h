#pragma once
// One line of each value form a page writes, with the edge values of each, as the page "value
// forms" writes them: the same source for a page of our compiler (on Peerglass's stream) and a
// page of the game's compiler (on the stream operators of sdk/peerglass_page.h). Forms gives
// the two writings that are not plain stream operators: Forms::Fixed(value), the built-in
// pages' fixed form, and Forms::LineBreak. No standard library: the game's compiler builds it
// freestanding.

template <typename Forms, typename Text>
void WriteValueFormLines(Text& text)
{
    const float floatNan = __builtin_nanf("");
    const float floatInfinity = __builtin_inff();
    const double nan = __builtin_nan("");
    const double infinity = __builtin_inf();
    text << L"Wide: " << L"speed" << L' ' << L'!' << L"\n";
    text << L"Narrow: " << "Harbour Nights" << ' ' << '!' << L"\n";
    text << L"Signed: " << 0 << L" " << -1 << L" " << (-2147483647 - 1) << L" " << 2147483647 << L" "
         << static_cast<short>(-32768) << L" " << true << L"\n";
    text << L"Unsigned: " << 0u << L" " << 1u << L" " << 4294967295u << L"\n";
    text << L"Float: " << 0.0f << L" " << -0.0f << L" " << -1.5f << L" " << 0.1f << L" " << 123456789.0f << L" "
         << 3.40282347e38f << L" " << 1e-7f << L" " << floatNan << L" " << floatInfinity << L" " << -floatInfinity
         << L"\n";
    text << L"Double: " << 0.0 << L" " << -2.25 << L" " << 1.0 / 3.0 << L" " << 1e300 << L" " << 4.9e-324 << L" " << nan
         << L" " << infinity << L" " << -infinity << L"\n";
    text << L"Fixed: " << Forms::Fixed(0.0) << L" " << Forms::Fixed(-0.5) << L" " << Forms::Fixed(2.5f) << L" "
         << Forms::Fixed(-1234567.25) << L" " << Forms::Fixed(1e20) << L" " << Forms::Fixed(nan) << L" "
         << Forms::Fixed(infinity) << L" " << Forms::Fixed(-infinity) << L"\n";
    text << L"Line break:" << Forms::LineBreak << L"end";
}
