#include "near_name.h"
#include <algorithm>
#include <cctype>
#include <vector>

namespace zorbrun {

namespace {

// The most edits a name is taken to be off by, and the shortest name that many edits can stand
// for: "Ab" two letters off is any other two-letter name.
constexpr size_t MostEdits = 2;
constexpr size_t ShortestForMostEdits = 4;

std::string Lower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Edits from A to B: letters added, left out or changed, and two neighbours swapped.
size_t Edits(const std::string& a, const std::string& b)
{
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

std::string NearName(const std::string& name, const char* const* known, size_t count)
{
    const std::string lower = Lower(name);
    std::string nearest;
    size_t nearestEdits = MostEdits + 1;
    for (size_t i = 0; i < count; ++i) {
        if (name == known[i])
            return "";
        const size_t edits = Edits(lower, Lower(known[i]));
        const size_t allowed
            = std::min(name.size(), std::string(known[i]).size()) < ShortestForMostEdits ? 1 : MostEdits;
        if (edits <= allowed && edits < nearestEdits) {
            nearest = known[i];
            nearestEdits = edits;
        }
    }
    return nearest;
}

} // namespace zorbrun
