#include "stack_balance.h"

#include <cstring>

uint32_t BytesRemovedByCallee(const void* function, const std::vector<uint32_t>& arguments,
                              bool returns_double) {
  const uint32_t* words = arguments.data();
  const uint32_t count = static_cast<uint32_t>(arguments.size());
  const uint32_t pop_double = returns_double ? 1 : 0;
  uint32_t removed = 0;
  // esi keeps the caller's stack pointer and edi the one at the call: both survive the callee
  // under either convention. Every memory operand is read before the first push, since it may
  // be addressed relative to the stack pointer.
  __asm__ volatile(
      "movl %[pop_double], %%eax\n\t"
      "movl %[count], %%ecx\n\t"
      "movl %[words], %%edx\n\t"
      "movl %%esp, %%esi\n\t"
      "pushl %%eax\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl -4(%%edx,%%ecx,4)\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "movl %%esp, %%edi\n\t"
      "call *%%ebx\n\t"
      "movl %%esp, %%eax\n\t"
      "subl %%edi, %%eax\n\t"
      "cmpl $0, -4(%%esi)\n\t"
      "je 3f\n\t"
      "fstp %%st(0)\n\t"
      "3:\n\t"
      "movl %%esi, %%esp\n\t"
      : "=&a"(removed)
      : "b"(function), [words] "m"(words), [count] "m"(count), [pop_double] "m"(pop_double)
      : "ecx", "edx", "esi", "edi", "memory", "cc");
  return removed;
}

std::vector<uint32_t> DoubleWords(double value) {
  uint32_t words[2];
  std::memcpy(words, &value, sizeof words);
  return {words[0], words[1]};
}
