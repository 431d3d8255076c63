#include "platform/gfx/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <type_traits>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
// jerror.h after jpeglib.h: the warning codes.
#include <jerror.h>

// libjpeg reports errors by calling error_exit, which here longjmps back to the function that
// started the work. Those functions keep only trivially destructible locals between setjmp and
// the libjpeg calls, so a jump skips no destructor; everything else belongs to the caller.

namespace platform::gfx {
namespace {

// Standard layout, so that libjpeg's pointer to the manager is also a pointer to the whole.
struct JpegErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
};
static_assert(std::is_standard_layout_v<JpegErrors>);

[[noreturn]] void FailWithMessage(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  cinfo->err->format_message(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings that mean the compressed data is cut short or damaged end decoding; the others
// (stray bytes between markers, unusual but readable headers) are tolerated.
void OnWarning(j_common_ptr cinfo, int level) {
  if (level >= 0)
    return;  // trace messages
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
      FailWithMessage(cinfo);
    default:
      return;
  }
}

void InstallErrorHandlers(JpegErrors& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = FailWithMessage;
  errors.manager.emit_message = OnWarning;
}

void LimitScans(j_common_ptr cinfo) {
  if (cinfo->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(errors->jump, 1);
  }
}

class JpegDecompressor {
 public:
  JpegDecompressor() {
    InstallErrorHandlers(errors_);
    cinfo_.err = &errors_.manager;
    progress_.progress_monitor = LimitScans;
  }
  ~JpegDecompressor() {
    if (created_)
      jpeg_destroy_decompress(&cinfo_);
  }
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  // Called right after setjmp: libjpeg may fail while it sets itself up.
  void Create() {
    jpeg_create_decompress(&cinfo_);
    created_ = true;
    cinfo_.progress = &progress_;
  }
  jpeg_decompress_struct* cinfo() { return &cinfo_; }
  JpegErrors& errors() { return errors_; }

 private:
  JpegErrors errors_;
  jpeg_progress_mgr progress_{};
  jpeg_decompress_struct cinfo_{};
  bool created_ = false;
};

bool Decompress(JpegDecompressor& decompressor, std::span<const uint8_t> bytes,
                std::optional<Bitmap>& bitmap) {
  jpeg_decompress_struct* cinfo = decompressor.cinfo();
  if (setjmp(decompressor.errors().jump))
    return false;
  decompressor.Create();
  jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(cinfo, TRUE);
  if (auto problem = ImageSizeProblem(cinfo->image_width, cinfo->image_height)) {
    std::snprintf(decompressor.errors().message, sizeof decompressor.errors().message, "%s",
                  problem->c_str());
    return false;
  }
  const bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
  cinfo->out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  bitmap = Bitmap::Create(static_cast<int>(cinfo->image_width),
                          static_cast<int>(cinfo->image_height), grey ? 8 : 24);
  jpeg_start_decompress(cinfo);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = bitmap->Row(static_cast<int>(cinfo->output_scanline)).data();
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

}  // namespace

ImageLoadResult DecodeJpeg(std::span<const uint8_t> bytes) {
  JpegDecompressor decompressor;
  std::optional<Bitmap> bitmap;
  if (!Decompress(decompressor, bytes, bitmap))
    return LoadFailure(decompressor.errors().message);
  if (bitmap->has_palette())
    bitmap->palette() = GreyRamp(256);
  return {std::move(bitmap), {}};
}

namespace {

constexpr size_t kOutputChunk = 1 << 16;

// Collects the compressed bytes in a string, a chunk at a time. Standard layout, like
// JpegErrors.
struct StringDestination {
  jpeg_destination_mgr manager{};
  std::string* out = nullptr;
  JOCTET chunk[kOutputChunk] = {};
};
static_assert(std::is_standard_layout_v<StringDestination>);

void StartChunk(j_compress_ptr cinfo) {
  auto* destination = reinterpret_cast<StringDestination*>(cinfo->dest);
  destination->manager.next_output_byte = destination->chunk;
  destination->manager.free_in_buffer = kOutputChunk;
}
boolean FlushFullChunk(j_compress_ptr cinfo) {
  auto* destination = reinterpret_cast<StringDestination*>(cinfo->dest);
  destination->out->append(reinterpret_cast<const char*>(destination->chunk), kOutputChunk);
  StartChunk(cinfo);
  return TRUE;
}
void FlushLastChunk(j_compress_ptr cinfo) {
  auto* destination = reinterpret_cast<StringDestination*>(cinfo->dest);
  destination->out->append(reinterpret_cast<const char*>(destination->chunk),
                           kOutputChunk - destination->manager.free_in_buffer);
}

class JpegCompressor {
 public:
  explicit JpegCompressor(std::string* out) {
    InstallErrorHandlers(errors_);
    cinfo_.err = &errors_.manager;
    destination_.out = out;
    destination_.manager.init_destination = StartChunk;
    destination_.manager.empty_output_buffer = FlushFullChunk;
    destination_.manager.term_destination = FlushLastChunk;
  }
  ~JpegCompressor() {
    if (created_)
      jpeg_destroy_compress(&cinfo_);
  }
  JpegCompressor(const JpegCompressor&) = delete;
  JpegCompressor& operator=(const JpegCompressor&) = delete;

  void Create() {
    jpeg_create_compress(&cinfo_);
    created_ = true;
    cinfo_.dest = &destination_.manager;
  }
  jpeg_compress_struct* cinfo() { return &cinfo_; }
  JpegErrors& errors() { return errors_; }

 private:
  JpegErrors errors_;
  StringDestination destination_;
  jpeg_compress_struct cinfo_{};
  bool created_ = false;
};

// Palette rows are looked up into `colour_row` (3 bytes a pixel) first.
bool Compress(JpegCompressor& compressor, const Bitmap& bitmap, int quality,
              std::span<uint8_t> colour_row) {
  jpeg_compress_struct* cinfo = compressor.cinfo();
  if (setjmp(compressor.errors().jump))
    return false;
  compressor.Create();
  cinfo->image_width = static_cast<JDIMENSION>(bitmap.width());
  cinfo->image_height = static_cast<JDIMENSION>(bitmap.height());
  cinfo->input_components = bitmap.bits_per_pixel() == 32 ? 4 : 3;
  cinfo->in_color_space = bitmap.bits_per_pixel() == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(cinfo);  // baseline Huffman coding, 2x2 luma sampling: 4:2:0
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    const int y = static_cast<int>(cinfo->next_scanline);
    JSAMPROW row = const_cast<JSAMPROW>(bitmap.Row(y).data());  // only read
    if (bitmap.has_palette()) {
      for (int x = 0; x < bitmap.width(); ++x) {
        const ColorRef colour = bitmap.GetPixel(x, y);
        uint8_t* pixel = colour_row.data() + static_cast<size_t>(x) * 3;
        pixel[0] = BlueOf(colour);
        pixel[1] = GreenOf(colour);
        pixel[2] = RedOf(colour);
      }
      row = colour_row.data();
    }
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

}  // namespace

std::optional<std::string> EncodeJpeg(const Bitmap& bitmap, int quality) {
  std::string out;
  JpegCompressor compressor(&out);
  std::vector<uint8_t> colour_row(bitmap.has_palette() ? static_cast<size_t>(bitmap.width()) * 3
                                                       : 0);
  if (!Compress(compressor, bitmap, quality, colour_row))
    return std::nullopt;
  return out;
}

}  // namespace platform::gfx
