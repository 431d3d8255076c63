// A gishost command's options as the command line gave them (by long name; a switch has an
// empty value), with typed reads that explain what is wrong.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A command line that cannot be understood: the message says why; the exit code is 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Options {
 public:
  explicit Options(std::map<std::string, std::string> values) : values_(std::move(values)) {}

  bool Has(const std::string& name) const;
  std::string Text(const std::string& name, const std::string& fallback) const;
  // The value as a number; the fallback when the option is absent, UsageError when it is no
  // number or outside [minimum, maximum].
  double Number(const std::string& name, double fallback, double minimum, double maximum) const;
  int Integer(const std::string& name, int fallback, int minimum, int maximum) const;
  // A comma-separated list of exactly 'count' numbers ("x1,y1,x2,y2"); the fallback when absent.
  std::vector<double> Numbers(const std::string& name, size_t count,
                              const std::vector<double>& fallback) const;

 private:
  std::optional<std::string> Value(const std::string& name) const;

  std::map<std::string, std::string> values_;
};

}  // namespace host
