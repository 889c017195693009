#pragma once
// How Forgekit's operations add themselves to the log of host calls: inline, so that a note
// costs a test of the flag while the log is off.
#include <initializer_list>
#include <string_view>
#include "forgekit/host_calls.h"

namespace host_call_log {
inline bool on = false;
void Add(std::string_view op, std::initializer_list<const void*> pointers, std::initializer_list<double> numbers,
         std::initializer_list<const Matrix4*> matrices, const wchar_t* text);
} // namespace host_call_log

inline void NoteHostCall(std::string_view op, std::initializer_list<const void*> pointers = {},
                         std::initializer_list<double> numbers = {}, std::initializer_list<const Matrix4*> matrices = {},
                         const wchar_t* text = nullptr)
{
    if (host_call_log::on)
        host_call_log::Add(op, pointers, numbers, matrices, text);
}
