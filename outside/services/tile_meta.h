// The capture-date operation GetTileMetaFromLonLatPt of the service's SOAP interface: the
// metadata of the Scale8m tile under a point, with the date its source was captured.
//
// Dates are made up but fixed per tile and theme. Three areas answer differently, for tests:
//   latitude 40..41 and longitude -101..-100: the capture date is 1970-01-01 (date unknown);
//   latitude 40..41 and longitude -102..-101: no tile there, the answer has no Capture element;
//   latitude 40..41 and longitude -103..-102: a SOAP fault with status 500.
#pragma once

#include <string>
#include <string_view>

namespace services {

inline constexpr std::string_view kTileMetaOperation = "GetTileMetaFromLonLatPt";
inline constexpr std::string_view kSoapContentType = "text/xml; charset=utf-8";

struct SoapReply {
  int status = 200;
  std::string body;
};

// Answers one request: `soap_action` is the SOAPAction header's value, which names the
// namespace and the operation; `envelope` is the request body. A request that is not this
// operation, not well-formed or lacks a point or theme gets a client fault (status 500).
SoapReply AnswerTileMeta(std::string_view soap_action, std::string_view envelope);

}  // namespace services
