// Progress of long work in GDAL's style on standard error: "0...10...20...30...40...50...60...70
// ...80...90...100 - done." A dot for every 2.5 per cent, the figure at every 10; nothing when
// quiet. It only ever moves forward, so callers may report the same fraction twice.
#pragma once

#include <ostream>

namespace cli {

class Progress {
 public:
  Progress(std::ostream& out, bool enabled);
  // Prints the marks up to 'fraction' (0 to 1) and " - done." at 1.
  void Update(double fraction);
  void Done() { Update(1.0); }

 private:
  std::ostream& out_;
  const bool enabled_;
  int marks_printed_ = -1;  // 40 marks of 2.5 per cent, mark 0 is "0"
};

}  // namespace cli
