#pragma once
// No exception crosses a module's edge: every entry another module can call (HackEntryPoint,
// the exports, the patch handlers, the page slots and callbacks given to other modules) runs
// its work through Contained, which ends any exception inside the module and reports it
// through the module's reporter.
#include <exception>
#include <new>

namespace frame {

// What cut a piece of work short.
enum class CaughtKind { OutOfMemory, Exception, Unknown };

// Reports the first exception of each kind the module catches; later ones of the same kind
// stay quiet, so that an entry failing every frame reports once. Nothing is reported while
// the reporter has failed.
void ReportCaught(CaughtKind kind, const char* what) noexcept;

// Runs the work; true when it ran to its end, false when an exception cut it short.
template <typename Work>
bool Contained(Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        ReportCaught(CaughtKind::OutOfMemory, "out of memory");
    } catch (const std::exception& caught) {
        ReportCaught(CaughtKind::Exception, caught.what());
    } catch (...) {
        ReportCaught(CaughtKind::Unknown, "an exception of an unknown type");
    }
    return false;
}

} // namespace frame
