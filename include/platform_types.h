/* Types shared by every public header: the platform's window handle, the export marker and the
   calling conventions of the exports. */
#ifndef PLATFORM_TYPES_H
#define PLATFORM_TYPES_H

#include <stdint.h>

/* A window handle of the platform's window system: a 32-bit number, 0 means no window. */
typedef uint32_t PLATFORM_HWND;

/* Marks a plain C export of a product library. On Windows a generated module-definition file
   names each library's exports (undecorated), so the marker adds nothing there. */
#ifdef _WIN32
#define PLATFORM_EXPORT
#else
#define PLATFORM_EXPORT __attribute__((visibility("default")))
#endif

/* The calling conventions of the exports, as a 32-bit Windows host calls them: the standard
   convention (the callee removes its arguments) for almost every export, the C convention (the
   caller removes them) for the few that say so. Linux has one convention, so both are empty. */
#ifdef _WIN32
#define PLATFORM_STDCALL __attribute__((stdcall))
#define PLATFORM_CDECL __attribute__((cdecl))
#else
#define PLATFORM_STDCALL
#define PLATFORM_CDECL
#endif

#endif
