#pragma once
// Calling conventions and symbol visibility shared by the modules, Forgekit and the testbed.
// Member calls into Forgekit and host objects use the host's member convention: thiscall on
// win32 (object in ECX), the ordinary convention with the object first on linux-i386.
#if defined(_WIN32)
#define ZB_MEMBER __attribute__((thiscall))
#define ZB_EXPORT __declspec(dllexport)
#else
#define ZB_MEMBER
#define ZB_EXPORT __attribute__((visibility("default")))
#endif

#if defined(ZB_BUILDING_FORGEKIT)
#define FK_API ZB_EXPORT
#elif defined(_WIN32)
#define FK_API __declspec(dllimport)
#else
#define FK_API
#endif

// Gives a declaration the assembler symbol NAME (a string literal), with the target's prefix
// for C symbols ("_" on win32).
#define ZB_STRINGIFY2(x) #x
#define ZB_STRINGIFY(x) ZB_STRINGIFY2(x)
#define ZB_SYMBOL(name) __asm__(ZB_STRINGIFY(__USER_LABEL_PREFIX__) name)
