/*
 * Parses the two plaintexts the premium service receives and derives what it answers about a
 * query. ParseImageQuery and ParseCredential turn opened text into ImageQuery and Credential
 * values, or nothing. ExtentsOf, ImageIdOf, CaptureDateOf and PreviewCoordinateSystem then compute
 * answers from the query's numbers alone, so the same query always gets the same extents,
 * identifier and date. The identifier and date both come from one hash of a rounded text form of
 * the query.
 */
#include "outside/services/premium_query.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "platform/net/ascii_text.h"

namespace services {
namespace {

using platform::net::ReadNumber;

constexpr int kGeographic = 4326;

// Each byte is XORed into the hash and the hash is then multiplied, so every character changes all
// later steps.
uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 1469598103934665603ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Rounds the centre to 3 decimals and the resolution to 4, so queries that differ only below that
// share an identifier and a capture date.
std::string Key(const ImageQuery& query) {
  char text[160];
  std::snprintf(text, sizeof text, "%.3f/%.3f/%.4f/%d/%d/%d", query.xc, query.yc, query.mpp,
                query.iw, query.ih, query.projid);
  return text;
}

}  // namespace

// Splits on '&' and then on the first '='. A pair without '=', such as the empty pair in
// "a=1&&b=2", rejects the whole text. A trailing '&' just ends the loop, a repeated name keeps its
// last value, and unknown names are ignored.
std::optional<ImageQuery> ParseImageQuery(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  std::map<std::string, std::string, std::less<>> fields;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos)
      return std::nullopt;
    fields[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
  }
  // A missing field becomes the empty text, which ReadNumber then has to accept or refuse.
  const auto field = [&](const char* name) -> std::string_view {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string_view() : std::string_view(found->second);
  };
  const auto xc = ReadNumber<double>(field("xc"));
  const auto yc = ReadNumber<double>(field("yc"));
  const auto mpp = ReadNumber<double>(field("mpp"));
  const auto iw = ReadNumber<int>(field("iw"));
  const auto ih = ReadNumber<int>(field("ih"));
  const auto projid = ReadNumber<int>(field("projid"));
  if (!xc || !yc || !mpp || !iw || !ih || !projid || *mpp <= 0 || *iw < 1 || *ih < 1)
    return std::nullopt;
  return ImageQuery{*xc, *yc, *mpp, *iw, *ih, *projid};
}

// For example xc 1000, yc 2000, mpp 0.5, iw 200, ih 100 give half sizes 50 and 25, so the upper
// left is (950, 2025) and the lower right is (1050, 1975). North is the larger y.
ImageExtents ExtentsOf(const ImageQuery& query) {
  const double half_width = query.iw * query.mpp / 2;
  const double half_height = query.ih * query.mpp / 2;
  return {query.xc - half_width, query.yc + half_height, query.xc + half_width,
          query.yc - half_height};
}

// The shift by 2 keeps the value below 2^62, and setting bit 40 keeps it at or above 2^40, so the
// cast to int64_t is never negative or zero.
int64_t ImageIdOf(const ImageQuery& query) {
  // Positive, and beyond 32 bits, so a client that keeps only the low half is exercised.
  return static_cast<int64_t>((Fnv1a(Key(query)) >> 2) | (uint64_t{1} << 40));
}

// Each field takes a different part of the hash. The year is 1998 plus hash % 12 (1998 to 2009),
// the month is 1 to 12 and the day is 1 to 28, so every date exists.
std::string CaptureDateOf(const ImageQuery& query) {
  const uint64_t hash = Fnv1a(Key(query));
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT00:00:00", 1998 + static_cast<int>(hash % 12),
                1 + static_cast<int>(hash / 12 % 12), 1 + static_cast<int>(hash / 144 % 28));
  return date;
}

// For example 26910 and 32633 are returned unchanged, while 3857 or 26924 give -1.
int PreviewCoordinateSystem(const ImageQuery& query) {
  const int code = query.projid;
  const bool known =
      code == kGeographic || (code >= 26901 && code <= 26923) || (code >= 32601 && code <= 32660);
  return known ? code : -1;
}

// Four fields are taken from the right, so at least four '&' are needed. For example
// "a&b&m&t&1&42" gives account "a&b", machine "m", time "t", a purchase, and image id 42.
std::optional<Credential> ParseCredential(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  Credential credential;
  credential.text = *text;
  std::string_view rest = *text;
  std::string_view fields[4];
  for (int i = 3; i >= 0; --i) {
    const size_t amp = rest.rfind('&');
    if (amp == std::string_view::npos)
      return std::nullopt;
    fields[i] = rest.substr(amp + 1);
    rest = rest.substr(0, amp);
  }
  // Only a purchase field that reads as exactly 1 marks a purchase; any other number is a preview.
  // The image id has to fit in 32 bits.
  const auto purchase = ReadNumber<int>(fields[2]);
  const auto image_id = ReadNumber<int32_t>(fields[3]);
  if (!purchase || !image_id)
    return std::nullopt;
  credential.account = std::string(rest);
  credential.machine = std::string(fields[0]);
  credential.time = std::string(fields[1]);
  credential.purchase = *purchase == 1;
  credential.image_id = *image_id;
  return credential;
}

}  // namespace services
