// The plaintexts the premium service opens: the image query
// "xc=..&yc=..&mpp=..&iw=..&ih=..&projid=.." and the purchase credential
// "account&machine&time&purchase&imageid", and what the service derives from a query.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace services {

struct ImageQuery {
  double xc = 0;
  double yc = 0;
  double mpp = 0;  // ground units per pixel
  int iw = 0;
  int ih = 0;
  int projid = 0;
};

// Nothing unless all six fields are there, the numbers read whole, the resolution is positive
// and finite and both sizes are at least 1.
std::optional<ImageQuery> ParseImageQuery(const std::optional<std::string>& text);

struct ImageExtents {
  double xul = 0;
  double yul = 0;
  double xlr = 0;
  double ylr = 0;
};

// The ground the image of a query covers: iw x ih pixels of mpp units around the centre.
ImageExtents ExtentsOf(const ImageQuery& query);

// A stable, positive identifier of the image a query asks for.
int64_t ImageIdOf(const ImageQuery& query);

// The capture date of the imagery at the query's centre, "YYYY-MM-DDT00:00:00".
std::string CaptureDateOf(const ImageQuery& query);

// The coordinate system previews of the query come in: the query's own when the service
// knows it (geographic 4326, UTM on NAD83 26901-26923, UTM on WGS 84 32601-32660), else -1.
int PreviewCoordinateSystem(const ImageQuery& query);

struct Credential {
  std::string text;  // the whole credential, naming the purchase
  std::string account;
  std::string machine;
  std::string time;
  bool purchase = false;
  int32_t image_id = 0;
};

// Read from the right, so an account that holds "&" stays whole; nothing when the last two
// fields are not numbers.
std::optional<Credential> ParseCredential(const std::optional<std::string>& text);

}  // namespace services
