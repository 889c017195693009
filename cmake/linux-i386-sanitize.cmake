# The linux-i386 target built with AddressSanitizer and UndefinedBehaviorSanitizer: every
# finding ends the program, so a test that meets one fails.
include(${CMAKE_CURRENT_LIST_DIR}/linux-i386.cmake)
# Not the vptr check: page and patch objects carry virtual tables made by hand, which other
# modules' code calls through, and those tables hold no C++ type information for it to check.
set(ZORB_SANITIZE_FLAGS "-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer")
# The sanitizers' instrumentation makes -Wmaybe-uninitialized see uninitialised members in
# the standard library's <regex> that are not there.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-maybe-uninitialized")
string(APPEND CMAKE_C_FLAGS_INIT " ${ZORB_SANITIZE_FLAGS}")
string(APPEND CMAKE_CXX_FLAGS_INIT " ${ZORB_SANITIZE_FLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " ${ZORB_SANITIZE_FLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " ${ZORB_SANITIZE_FLAGS}")
