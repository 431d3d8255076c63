// The results of a command as one JSON document for scripts: fields set as the command learns
// them, printed once at the end.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace cli {

class JsonResults {
 public:
  nlohmann::json& operator[](const std::string& key) { return document_[key]; }
  const nlohmann::json& document() const { return document_; }
  // The document, indented, and a line end.
  void Print(std::ostream& out) const;

 private:
  nlohmann::json document_ = nlohmann::json::object();
};

}  // namespace cli
