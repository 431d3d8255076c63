/*
 * Draws GDAL-style progress marks, printing only marks that are not yet shown; the first call at 0
 * prints "0" because the count starts at -1.
 */
#include "outside/cli/progress.h"

#include <algorithm>
#include <cmath>

namespace cli {
namespace {

constexpr int kMarks = 40;

}  // namespace

Progress::Progress(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

void Progress::Update(double fraction) {
  if (!enabled_ || !(fraction >= 0))
    return;
  // NaN was rejected above and values over 1 are clamped to mark 40; the tiny offset keeps a
  // product that falls just short of a whole mark from losing it.
  const int reached = static_cast<int>(std::floor(std::min(fraction, 1.0) * kMarks + 1e-9));
  if (reached <= marks_printed_)
    return;
  for (int mark = marks_printed_ + 1; mark <= reached; ++mark) {
    if (mark % 4 == 0)
      out_ << mark / 4 * 10;
    else
      out_ << '.';
  }
  marks_printed_ = reached;
  if (reached == kMarks)
    out_ << " - done.\n";
  out_.flush();
}

}  // namespace cli
