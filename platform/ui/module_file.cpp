/*
 * Reads and writes module files of resources. ReadModuleFile loads the whole file, checks the
 * magic line, then calls ParseResource until the data ends, each call moving the shared offset
 * past one header line, its bytes and their closing newline. EncodeModuleFile writes the same
 * layout. A single resource that fails to parse rejects the whole file.
 */
#include "platform/ui/module_file.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/base/paths.h"

namespace platform::ui {
namespace {

constexpr std::string_view kMagic = "PLATFORM-RESOURCES 1\n";

// Reads one line (without its newline) from 'at'; nothing when there is no newline.
std::optional<std::string_view> Line(std::string_view data, size_t& at) {
  const size_t end = data.find('\n', at);
  // A last line with no newline is not a line, so a file cut short fails to parse.
  if (end == std::string_view::npos)
    return std::nullopt;
  const std::string_view line = data.substr(at, end - at);
  at = end + 1;
  return line;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12a", an empty field or "-1" for the unsigned size all
  // fail.
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<ModuleFileResource> ParseResource(std::string_view data, size_t& at) {
  const std::optional<std::string_view> line = Line(data, at);
  if (!line)
    return std::nullopt;
  const size_t first = line->find(' ');
  const size_t second = first == std::string_view::npos ? first : line->find(' ', first + 1);
  // A header needs two spaces and a type of at least one character: "CURSOR 3 10" gives first 6
  // and second 8.
  if (second == std::string_view::npos || first == 0)
    return std::nullopt;
  ModuleFileResource resource;
  resource.type = std::string(line->substr(0, first));
  size_t size = 0;
  // The size is compared with what is left before at + size is formed, so a huge size cannot
  // overflow. One more byte must follow the data and be a newline: with 41 bytes, at 30 and size
  // 10, byte 40 must be '\n'.
  if (!ParseNumber(line->substr(first + 1, second - first - 1), resource.id) ||
      !ParseNumber(line->substr(second + 1), size) || size > data.size() - at ||
      data.size() - at - size < 1 || data[at + size] != '\n') {
    return std::nullopt;
  }
  resource.bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                        data.begin() + static_cast<std::ptrdiff_t>(at + size));
  at += size + 1;
  return resource;
}

}  // namespace

std::optional<std::vector<ModuleFileResource>> ReadModuleFile(std::string_view path) {
  const std::optional<std::string> native = ToNativePath(path);
  if (!native)
    return std::nullopt;
  std::ifstream file(*native, std::ios::binary);
  if (!file)
    return std::nullopt;
  const std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!std::string_view(data).starts_with(kMagic))
    return std::nullopt;
  std::vector<ModuleFileResource> resources;
  // The loop ends only when the last resource's closing newline is the file's last byte; a file
  // with the magic line alone gives an empty list.
  for (size_t at = kMagic.size(); at < data.size();) {
    std::optional<ModuleFileResource> resource = ParseResource(data, at);
    if (!resource)
      return std::nullopt;
    resources.push_back(std::move(*resource));
  }
  return resources;
}

std::string EncodeModuleFile(std::span<const ModuleFileResource> resources) {
  std::string data(kMagic);
  for (const ModuleFileResource& resource : resources) {
    // A negative id is written as "-5", which ParseNumber reads back into the int.
    data += resource.type + " " + std::to_string(resource.id) + " " +
            std::to_string(resource.bytes.size()) + "\n";
    data.append(resource.bytes.begin(), resource.bytes.end());
    data += '\n';
  }
  return data;
}

}  // namespace platform::ui
