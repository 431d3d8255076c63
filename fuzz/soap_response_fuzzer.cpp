// Feeds arbitrary bytes to the premium service's answer readers, all five operations and the
// fault reader: each must read the answer or refuse it, never crash, hang or follow an entity.
#include <cstdint>
#include <string_view>

#include "skyplate/premium/soap_response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace PremiumImageryService;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  CheckImageIsAvailableResponse available;
  ReadCheckImageIsAvailableAnswer(xml, available);
  AerolithServiceImageResponse image;
  ReadRequestImageAnswer(xml, image);
  double number = 0;
  ReadGetTransactionsRemainingAnswer(xml, number);
  ReadGetBestImageResolutionAnswer(xml, number);
  int32_t details = 0;
  ReadGetPreviewImageDetailsAnswer(xml, details);
  ReadSoapFault(xml);
  return 0;
}
