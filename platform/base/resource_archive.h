// The files a library carries inside itself (templates, string tables, pictures, clips),
// embedded at build time from resources/<library>/ and found by their relative path.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace platform {

class ResourceArchive {
 public:
  explicit ResourceArchive(std::map<std::string, std::span<const uint8_t>> files)
      : files_(std::move(files)) {}

  // The bytes of a file ("skyplate.rc", "bitmaps/splash.bmp"), or nothing.
  std::optional<std::span<const uint8_t>> File(const std::string& path) const {
    const auto found = files_.find(path);
    if (found == files_.end())
      return std::nullopt;
    return found->second;
  }

  const std::map<std::string, std::span<const uint8_t>>& files() const { return files_; }

 private:
  std::map<std::string, std::span<const uint8_t>> files_;
};

}  // namespace platform
