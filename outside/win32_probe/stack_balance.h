// Calls an export the way a 32-bit host does and measures who cleans up the arguments: a
// standard-convention (stdcall) callee removes them, a C-convention (cdecl) callee leaves them.
#pragma once

#include <cstdint>
#include <vector>

// Pushes 'arguments' (dwords, first argument first in memory), calls 'function', and returns
// how many bytes the callee removed from the stack. A double result left on the x87 stack is
// popped when 'returns_double' is set. The caller's stack is restored either way.
uint32_t BytesRemovedByCallee(const void* function, const std::vector<uint32_t>& arguments,
                              bool returns_double);

// A double as the two dwords it occupies on the stack.
std::vector<uint32_t> DoubleWords(double value);
