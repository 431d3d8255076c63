#include "tests/services/jpeg_decode.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

namespace services_test {
namespace {

struct Decoder {
  jpeg_decompress_struct decompress{};
  jpeg_error_mgr errors{};
  std::jmp_buf failed{};
  bool warned = false;  // libjpeg warns about data cut short instead of failing
  DecodedImage image;   // here, where the jump back cannot leave it stale
};

[[noreturn]] void ErrorExit(j_common_ptr common) {
  std::longjmp(static_cast<Decoder*>(common->client_data)->failed, 1);
}

void Warn(j_common_ptr common, int level) {
  if (level < 0)
    static_cast<Decoder*>(common->client_data)->warned = true;
}

}  // namespace

std::optional<DecodedImage> DecodeJpeg(const std::string& bytes) {
  Decoder decoder;
  DecodedImage& image = decoder.image;
  jpeg_decompress_struct& decompress = decoder.decompress;
  decompress.err = jpeg_std_error(&decoder.errors);
  decoder.errors.error_exit = ErrorExit;
  decoder.errors.emit_message = Warn;
  decompress.client_data = &decoder;
  if (setjmp(decoder.failed) != 0) {
    jpeg_destroy_decompress(&decompress);
    return std::nullopt;
  }
  jpeg_create_decompress(&decompress);
  jpeg_mem_src(&decompress, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decompress, TRUE);
  decompress.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decompress);
  image.width = static_cast<int>(decompress.output_width);
  image.height = static_cast<int>(decompress.output_height);
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  while (decompress.output_scanline < decompress.output_height) {
    JSAMPROW row =
        image.rgb.data() + static_cast<size_t>(decompress.output_scanline) * image.width * 3;
    jpeg_read_scanlines(&decompress, &row, 1);
  }
  jpeg_finish_decompress(&decompress);
  jpeg_destroy_decompress(&decompress);
  if (decoder.warned)
    return std::nullopt;
  return std::move(image);
}

}  // namespace services_test
