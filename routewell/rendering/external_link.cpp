/*
 * Builds a link that opens the current view in one of three web map services. For the first two,
 * the engine's resolution is converted into the nearest zoom step: ground resolution at zoom 0,
 * scaled by latitude, is halved per step and the closest step wins. The third service takes the
 * spans directly. OpenInBrowser starts the program registered for http links with the URL, and
 * falls back to opening the URL through the shell.
 */
#include "routewell/rendering/external_link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/shell/shell_execute.h"

namespace routewell {
namespace {

namespace reg = platform::registry;

// Used only to turn degrees into radians.
constexpr double kPi = 3.14159;
// Ground resolution at zoom 0, as the web maps count it.
constexpr double kZoomZeroResolution = 156543.04;
// Differences from this on count as no match.
constexpr double kNoMatch = 9999999.0;
// Show command for a normal window.
constexpr int kShowNormal = 1;
// Shell results at or below this value are failures; anything above means the program started.
constexpr intptr_t kLastShellError = 32;

constexpr char kLiveSearchHost[] = "maps.live.com";
constexpr char kYahooHost[] = "maps.yahoo.com";
constexpr char kGoogleHost[] = "maps.google.com";

// printf formatting into a string of whatever length it takes.
template <typename... Values>
std::string Format(const char* format, Values... values) {
  // A first call with no buffer only measures the formatted length.
  const int length = std::snprintf(nullptr, 0, format, values...);
  // A formatting error or an empty result gives an empty string.
  if (length <= 0)
    return {};
  // One extra byte holds the terminator that snprintf always writes.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, values...);
  // The terminator is dropped so that the string's size is the text's length.
  text.resize(static_cast<size_t>(length));
  return text;
}

// The index of the candidate closest to the resolution (the earlier one on a tie), or nothing
// when none comes near.
template <typename Candidate>
std::optional<int> ClosestCandidate(int count, double resolution, Candidate candidate) {
  std::optional<int> closest;
  // A candidate is chosen only if its difference is strictly below kNoMatch, and the strict
  // comparison also keeps the earlier candidate on a tie.
  double smallest = kNoMatch;
  for (int i = 0; i < count; ++i) {
    const double difference = std::fabs(candidate(i) - resolution);
    if (difference < smallest) {
      smallest = difference;
      closest = i;
    }
  }
  return closest;
}

std::optional<std::string> BrowserCommand() {
  // Reads the default value of the http open command from the classes root; nothing comes back
  // when the key or value cannot be read.
  reg::ScopedKey key;
  if (reg::OpenKey(reg::kClassesRoot, "http\\shell\\open\\command", reg::kKeyRead, key.out()) !=
      reg::kSuccess) {
    return std::nullopt;
  }
  std::vector<uint8_t> data(4096);
  auto size = static_cast<uint32_t>(data.size());
  if (reg::QueryValue(key.get(), "", nullptr, data.data(), &size) != reg::kSuccess)
    return std::nullopt;
  // The text ends at the first zero byte within the size returned, or at that size.
  const auto end = std::find(data.begin(), data.begin() + size, uint8_t{0});
  return std::string(data.begin(), end);
}

}  // namespace

int LiveSearchLevel(double latitude, double resolution) {
  // At latitude 0 the ground resolution is 156543.04; for a resolution of 10, step 14 gives 9.55
  // and step 13 gives 19.1, so level 14 is returned.
  const double ground = std::cos(latitude * kPi / 180) * kZoomZeroResolution;
  const auto closest =
      ClosestCandidate(19, resolution, [ground](int i) { return ground / std::ldexp(1.0, i + 1); });
  return closest ? *closest + 1 : 19;
}

int YahooMagnification(double latitude, double resolution, int32_t fallback) {
  // No cosine here, unlike Live Search Maps: Yahoo's scale is taken as it always was.
  const double ground = latitude * kPi / 180 * kZoomZeroResolution;
  const auto closest =
      ClosestCandidate(16, resolution, [ground](int i) { return ground / std::ldexp(1.0, i + 2); });
  return closest ? 16 - *closest : fallback;
}

std::string WebMapUrl(int16_t type, const WebMapView& view) {
  // Only a value of exactly 1 selects the aerial style; any other value gives the road map.
  const bool aerial = view.aerial == 1;
  switch (type) {
    case kLiveSearchMaps:
      // The doubled percent sign puts a literal %7C, an encoded vertical bar, between latitude and
      // longitude.
      return "http://" + std::string(kLiveSearchHost) +
             Format("/default.aspx?cp=%f%%7C%f&style=%s&lvl=%d&v=1", view.latitude, view.longitude,
                    aerial ? "h" : "r",
                    LiveSearchLevel(view.latitude, view.resolution_or_longitude_span));
    case kYahooMaps:
      return "http://" + std::string(kYahooHost) +
             Format(
                 "/beta/index.php#maxp=search&mvt=%s&trf=0&lon=%f&lat=%f&mag=%d",
                 aerial ? "s" : "m", view.longitude, view.latitude,
                 YahooMagnification(view.latitude, view.resolution_or_longitude_span, view.aerial));
    case kGoogleMaps:
      // For this service the resolution field is used as the longitude span beside the latitude
      // span; an empty t value means the plain map.
      return "http://" + std::string(kGoogleHost) +
             Format("/maps?hl=en&q=&ie=UTF8&om=1&ll=%f,%f&spn=%f,%f&t=%s", view.latitude,
                    view.longitude, view.latitude_span, view.resolution_or_longitude_span,
                    aerial ? "k" : "");
    // Unknown types give an empty URL.
    default:
      return {};
  }
}

// Extracts the program path from a shell command line: for a command such as "C:\P\b.exe" %1 the
// result is C:\P\b.exe.
std::string BrowserProgramOf(std::string_view command) {
  const size_t first_quote = command.find('"');
  const size_t last_quote = command.rfind('"');
  const size_t last_backslash = command.rfind('\\');
  if (first_quote != std::string_view::npos && last_backslash != std::string_view::npos &&
      first_quote < last_backslash) {
    // A lone quote has no closing partner, so the whole command is returned.
    if (first_quote == last_quote)
      return std::string(command);
    return std::string(command.substr(first_quote + 1, last_quote - first_quote - 1));
  }
  // Unquoted commands such as C:\P\b.exe -nohome are cut at the first space after the last
  // backslash; with no such space the whole command stays.
  if (last_backslash != std::string_view::npos && last_backslash > 0) {
    const size_t space = command.find(' ', last_backslash);
    if (space != std::string_view::npos)
      return std::string(command.substr(0, space));
  }
  return std::string(command);
}

void OpenInBrowser(const std::string& url) {
  // Without a registered command the program is empty.
  const std::string program = BrowserProgramOf(BrowserCommand().value_or(""));
  if (platform::ShellExecute(0, "", program, url, "", kShowNormal) > kLastShellError)
    return;
  // When the browser program could not be started, the URL itself is opened with the shell's open
  // verb.
  platform::ShellExecute(0, "open", url, "", "", kShowNormal);
}

}  // namespace routewell
