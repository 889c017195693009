#pragma once
// A function another module exports, looked up when a call first needs it, so that a module
// that is never needed is never looked up. Every such binding follows one rule: while the
// module is not loaded the look-up gives null and is made again on the next use; a function
// once found is kept.
#include "frame/platform.h"

namespace frame {

template <typename Fn>
class LazyExport {
public:
    // By ordinal, or for frame/sibling_table.h's exports, by the sibling's own rule (its
    // ordinal on win32, its name on linux).
    constexpr LazyExport(const wchar_t* module, unsigned ordinal, const char* name = nullptr)
            : module_(module), ordinal_(ordinal), name_(name)
    {
    }

    Fn Get()
    {
        if (!function_)
            function_ = LookUp();
        return function_;
    }

private:
    Fn LookUp() const
    {
        platform::Module module = platform::Loaded(module_);
        if (!module)
            return nullptr;
        void* found = name_ ? platform::SiblingExport(module, ordinal_, name_) : platform::Ordinal(module, ordinal_);
        return reinterpret_cast<Fn>(found);
    }

    const wchar_t* module_;
    unsigned ordinal_;
    const char* name_;
    Fn function_ = nullptr;
};

} // namespace frame
