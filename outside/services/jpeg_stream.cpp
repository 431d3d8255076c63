#include "outside/services/jpeg_stream.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <vector>

namespace services {
namespace {

constexpr size_t kOutputBlock = 64 * 1024;

// The compressor with our destination and error handling around it. libjpeg reports fatal
// errors by calling error_exit, which must not return: it jumps back to the encoder.
struct Encoder {
  jpeg_compress_struct compress{};
  jpeg_error_mgr errors{};
  jpeg_destination_mgr destination{};
  std::jmp_buf failed{};
  const ByteSink* sink = nullptr;
  bool sink_stopped = false;
  std::vector<uint8_t> block = std::vector<uint8_t>(kOutputBlock);
};

Encoder& EncoderOf(j_compress_ptr compress) {
  return *static_cast<Encoder*>(compress->client_data);
}

void ResetBlock(Encoder& encoder) {
  encoder.destination.next_output_byte = encoder.block.data();
  encoder.destination.free_in_buffer = encoder.block.size();
}

void InitDestination(j_compress_ptr compress) {
  ResetBlock(EncoderOf(compress));
}

// Passes a full block on. After the sink has stopped, output is dropped until the row loop
// notices and aborts.
boolean EmptyOutputBuffer(j_compress_ptr compress) {
  Encoder& encoder = EncoderOf(compress);
  if (!encoder.sink_stopped && !(*encoder.sink)(encoder.block.data(), encoder.block.size()))
    encoder.sink_stopped = true;
  ResetBlock(encoder);
  return TRUE;
}

void TermDestination(j_compress_ptr compress) {
  Encoder& encoder = EncoderOf(compress);
  const size_t used = encoder.block.size() - encoder.destination.free_in_buffer;
  if (!encoder.sink_stopped && used > 0 && !(*encoder.sink)(encoder.block.data(), used))
    encoder.sink_stopped = true;
}

[[noreturn]] void ErrorExit(j_common_ptr common) {
  auto* compress = reinterpret_cast<j_compress_ptr>(common);
  std::longjmp(EncoderOf(compress).failed, 1);
}

void SilentMessage(j_common_ptr) {}

}  // namespace

bool EncodeJpeg(int width, int height, int quality, const RowPainter& paint, const ByteSink& sink) {
  if (width < 1 || height < 1 || width > 65500 || height > 65500 || quality < 1 || quality > 100)
    return false;
  Encoder encoder;
  encoder.sink = &sink;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  jpeg_compress_struct& compress = encoder.compress;
  compress.err = jpeg_std_error(&encoder.errors);
  encoder.errors.error_exit = ErrorExit;
  encoder.errors.output_message = SilentMessage;
  compress.client_data = &encoder;
  if (setjmp(encoder.failed) != 0) {
    jpeg_destroy_compress(&compress);
    return false;
  }
  jpeg_create_compress(&compress);
  encoder.destination.init_destination = InitDestination;
  encoder.destination.empty_output_buffer = EmptyOutputBuffer;
  encoder.destination.term_destination = TermDestination;
  compress.dest = &encoder.destination;
  compress.image_width = static_cast<JDIMENSION>(width);
  compress.image_height = static_cast<JDIMENSION>(height);
  compress.input_components = 3;
  compress.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compress);
  jpeg_set_quality(&compress, quality, TRUE);
  // Optimised Huffman tables would need the whole image first; the standard ones stream.
  compress.optimize_coding = FALSE;
  jpeg_start_compress(&compress, TRUE);
  for (int y = 0; y < height && !encoder.sink_stopped; ++y) {
    paint(y, row);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&compress, rows, 1);
  }
  if (encoder.sink_stopped) {
    jpeg_destroy_compress(&compress);
    return false;
  }
  jpeg_finish_compress(&compress);
  jpeg_destroy_compress(&compress);
  return !encoder.sink_stopped;
}

}  // namespace services
