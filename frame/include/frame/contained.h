#pragma once
// No exception crosses a module's edge: every entry another module can call (HackEntryPoint,
// the exports, the patch handlers, the page slots and callbacks given to other modules) runs
// its work through Contained, which ends any exception inside the module.

namespace frame {

// Runs the work; true when it ran to its end, false when an exception cut it short.
template <typename Work>
bool Contained(Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace frame
