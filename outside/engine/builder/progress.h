// Progress of long work on standard error, the way GDAL's command-line tools show it:
// "0...10...20...30...40...50...60...70...80...90...100 - done." A quiet progress prints nothing.
#pragma once

#include <cstdio>

namespace world_builder {

class Progress {
 public:
  explicit Progress(bool quiet, std::FILE* out = stderr) : quiet_(quiet), out_(out) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Moves the bar to 'fraction' (0 to 1) of the whole work; it never moves back.
  void Report(double fraction);

  // Reports the share 'fraction' of the stage that runs from 'start' to 'end' of the whole.
  void ReportStage(double start, double end, double fraction) {
    Report(start + (end - start) * fraction);
  }

  // Ends a bar that was started and not finished, so that a message can follow on a line of its
  // own.
  void Interrupt();

 private:
  bool quiet_;
  std::FILE* out_;
  int printed_tenths_ = -1;  // the last step of ten per cent printed
};

}  // namespace world_builder
