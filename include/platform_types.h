/* Types shared by every public header: the platform's window handle and the export marker. */
#ifndef PLATFORM_TYPES_H
#define PLATFORM_TYPES_H

#include <stdint.h>

/* A window handle of the platform's window system: a 32-bit number, 0 means no window. */
typedef uint32_t PLATFORM_HWND;

/* Marks a plain C export of a product library. */
#define PLATFORM_EXPORT __attribute__((visibility("default")))

#endif
