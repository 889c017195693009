// A win32 module carries its own unwinder (the static libgcc), but its start-up code hands the
// module's unwind tables to libgcc_s_dw2-1.dll instead whenever that DLL is already in the
// process (as in the testbed's programs). The module's own unwinder then knows no tables, and
// an exception thrown and caught inside the module ends the process. In that case the tables
// are registered with the module's own unwinder as well.
#include <windows.h>

extern "C" const char ZorbUnwindTables[]; // the module's .eh_frame, placed by the link
extern "C" void __register_frame_info(const void* begin, void* object);
extern "C" void* __deregister_frame_info(const void* begin);

namespace {

// The unwinder's registration record (six words on i386), which it fills in itself.
struct RegistrationObject {
    void* Words[8];
} registrationObject;

struct UnwindTables {
    UnwindTables()
    {
        if (Registered)
            __register_frame_info(ZorbUnwindTables, &registrationObject);
    }
    ~UnwindTables()
    {
        if (Registered)
            __deregister_frame_info(ZorbUnwindTables);
    }
    const bool Registered = GetModuleHandleA("libgcc_s_dw2-1.dll") != nullptr;
} unwindTables;

} // namespace
