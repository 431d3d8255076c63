// Does nothing, for as long as Wine lets it: a process that keeps Wine's services running
// between the test programs.
#include <windows.h>

int main() {
  Sleep(INFINITE);
}
