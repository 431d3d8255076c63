/*
 * Prints the bar in steps of ten per cent. printed_tenths_ starts at -1 so the first report prints
 * "0", and Interrupt sets it to 10 so later reports print nothing.
 */
#include "outside/engine/builder/progress.h"

#include <algorithm>
#include <cmath>

namespace world_builder {

void Progress::Report(double fraction) {
  // The epsilon keeps a fraction computed just below a tenth, such as 2.9999999 tenths, from
  // rounding down.
  const int tenths = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 10 + 1e-9));
  if (quiet_)
    return;
  while (printed_tenths_ < tenths) {
    ++printed_tenths_;
    if (printed_tenths_ > 0)
      std::fputs("...", out_);
    std::fprintf(out_, "%d", printed_tenths_ * 10);
    if (printed_tenths_ == 10)
      std::fputs(" - done.\n", out_);
  }
  std::fflush(out_);
}

void Progress::Interrupt() {
  if (!quiet_ && printed_tenths_ >= 0 && printed_tenths_ < 10)
    std::fputc('\n', out_);
  printed_tenths_ = 10;
}

}  // namespace world_builder
