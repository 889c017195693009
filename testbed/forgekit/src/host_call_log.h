#pragma once
// How Forgekit's operations add themselves to the log of host calls. Each operation tests the
// flag itself before it builds the call's arguments, so that while the log is off a logged
// operation costs that test alone.
#include <initializer_list>
#include <string_view>
#include "forgekit/host_calls.h"

namespace host_call_log {
inline bool on = false;
} // namespace host_call_log

inline bool LoggingHostCalls()
{
    return host_call_log::on;
}

// Matrices are logged as their 16 values after the numbers; a text as its content. Cold, so
// that the operations keep their fast path short.
[[gnu::cold]] void LogHostCall(std::string_view op, std::initializer_list<const void*> pointers = {},
    std::initializer_list<double> numbers = {}, std::initializer_list<const Matrix4*> matrices = {},
    const wchar_t* text = nullptr);
