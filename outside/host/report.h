// Where a gishost command reports: informational lines and progress on standard error (none
// with -q), results on standard output, and with --json the results as one JSON document.
#pragma once

#include <iostream>
#include <string>

#include "outside/cli/command_line.h"
#include "outside/cli/json_results.h"
#include "outside/cli/progress.h"

namespace host {

class Report {
 public:
  explicit Report(const cli::Conventions& conventions) : conventions_(conventions) {}

  // One informational line on standard error, unless quiet.
  void Info(const std::string& line) const {
    if (!conventions_.quiet)
      std::cerr << line << "\n";
  }
  // Progress of long work, silent when quiet.
  cli::Progress NewProgress() const { return cli::Progress(std::cerr, !conventions_.quiet); }
  // The results for --json; text results go to standard output as well.
  cli::JsonResults& json() { return json_; }
  bool quiet() const { return conventions_.quiet; }

 private:
  const cli::Conventions conventions_;
  cli::JsonResults json_;
};

}  // namespace host
