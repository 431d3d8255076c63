// Feeds arbitrary bytes to the HTTP answer reader, a few bytes per receive as a slow peer
// sends them: it must return an answer within its bounds or a failure, never crash or hang.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/net/http_response_reader.h"

namespace {

constexpr size_t kMaxBody = 64 * 1024;

class FuzzSource : public platform::net::ByteSource {
 public:
  FuzzSource(std::string_view bytes, size_t step) : bytes_(bytes), step_(step) {}
  platform::net::NetResult<size_t> Receive(char* buffer, size_t size) override {
    const size_t count = std::min({size, step_, bytes_.size()});
    bytes_.copy(buffer, count);
    bytes_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view bytes_;
  const size_t step_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  // The first byte picks how many bytes each receive hands over (1 to 256).
  const size_t step = size_t{data[0]} + 1;
  FuzzSource source(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), step);
  const auto result = platform::net::HttpResponseReader(source, kMaxBody).Read();
  if (const auto* response = std::get_if<platform::net::HttpResponse>(&result)) {
    if (response->body.size() > kMaxBody || response->status < 100 || response->status > 999)
      std::abort();
  }
  return 0;
}
