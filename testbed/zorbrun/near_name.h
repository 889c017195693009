#pragma once
// The known name a mistyped one probably stands for, for the report's "did you mean".
#include <cstddef>
#include <string>

namespace zorbrun {

// The known name nearest to NAME when it is close: the same letters in another letter case, or
// one or two letters off (one added, left out, changed, or two side by side swapped), letter case
// aside. Empty when none is close, and when NAME is itself one of them.
std::string NearName(const std::string& name, const char* const* known, size_t count);

} // namespace zorbrun
