#pragma once
// Markup at and beyond TinyXML's nesting and attribute limits (cmake/tinyxml-limits.patch), for
// the tests of both mod files: each case is an element to put between an earlier and a later
// element of the file, and whether it reaches beyond a limit, which ends the reading there.
#include <ostream>
#include <string>
#include <vector>

struct LimitCase {
    const char* what;
    std::string element;
    bool beyond;
};

inline void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.what;
}

// Elements nested under the root down to the depth (the root counts 1).
inline std::string NestedElements(int depth)
{
    std::string text;
    for (int i = 1; i < depth; ++i)
        text += "<a>";
    for (int i = 1; i < depth; ++i)
        text += "</a>";
    return text;
}

inline std::string ElementOfAttributes(int count)
{
    std::string text = "<a";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"\"";
    return text + "/>";
}

inline std::vector<LimitCase> LimitCases()
{
    return {{"NestedToTheBound", NestedElements(256), false}, {"NestedJustBeyondTheBound", NestedElements(257), true},
        {"NestedAHundredThousandDeep", NestedElements(100000), true},
        {"AttributesToTheBound", ElementOfAttributes(64), false},
        {"AttributesJustBeyondTheBound", ElementOfAttributes(65), true},
        {"FiftyThousandAttributes", ElementOfAttributes(50000), true}};
}
