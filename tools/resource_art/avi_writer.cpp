/*
 * Assembles an uncompressed AVI as nested RIFF chunks built bottom-up in strings. Little-endian
 * helpers write the integers, Chunk prefixes a four-character id and a size and pads odd bodies,
 * and List wraps a typed body in a LIST chunk. WriteAviClip builds the main header, one video
 * stream header and a bitmap format, then a movi list with one 00db chunk per frame, then an idx1
 * index that points at each of those chunks.
 */
#include "tools/resource_art/avi_writer.h"

#include <cstdint>

#include "platform/gfx/bitmap.h"

namespace resource_art {
namespace {

void Put32(std::string& out, uint32_t value) {
  // Lowest byte first, so 40 becomes the bytes 28 00 00 00 in hex.
  for (int shift = 0; shift < 32; shift += 8)
    out += static_cast<char>(value >> shift);
}

void Put16(std::string& out, uint16_t value) {
  out += static_cast<char>(value);
  out += static_cast<char>(value >> 8);
}

std::string Chunk(const char* id, const std::string& body) {
  std::string out(id, 4);
  Put32(out, static_cast<uint32_t>(body.size()));
  out += body;
  // Chunks must start on even offsets. The size field keeps the unpadded length, and the pad byte
  // is not counted in it.
  if (body.size() % 2 != 0)
    out += '\0';
  return out;
}

std::string List(const char* type, const std::string& body) {
  return Chunk("LIST", std::string(type, 4) + body);
}

// A frame as a bottom-up 24-bit device-independent bitmap.
std::string FrameBits(const platform::gfx::Bitmap& frame) {
  // Frames of any other depth are converted, so every frame has 24-bit pixels. The rows are then
  // appended from the last to the first, the bottom-up order that the format's positive height
  // declares.
  const platform::gfx::Bitmap rgb =
      frame.bits_per_pixel() == 24 ? frame : platform::gfx::ConvertToDepth(frame, 24);
  std::string bits;
  for (int row = rgb.height() - 1; row >= 0; --row) {
    const auto line = rgb.Row(row);
    bits.append(reinterpret_cast<const char*>(line.data()), line.size());
  }
  return bits;
}

}  // namespace

std::string WriteAviClip(const platform::ui::AviClip& clip) {
  // Each row is padded to a multiple of four bytes. A width of 22 gives (528 + 31) / 32 × 4 = 68
  // bytes instead of 66, and a 64 by 24 clip gives 192 × 24 = 4608 bytes per frame.
  const auto frame_size = static_cast<uint32_t>(((clip.width * 24 + 31) / 32) * 4 * clip.height);
  const auto frames = static_cast<uint32_t>(clip.frames.size());

  std::string main_header;
  Put32(main_header, clip.microseconds_per_frame);
  Put32(main_header, 0);  // maximum bytes per second
  Put32(main_header, 0);  // padding granularity
  Put32(main_header, 0);  // flags
  Put32(main_header, frames);
  Put32(main_header, 0);  // initial frames
  Put32(main_header, 1);  // streams
  Put32(main_header, frame_size);
  Put32(main_header, static_cast<uint32_t>(clip.width));
  Put32(main_header, static_cast<uint32_t>(clip.height));
  main_header.append(16, '\0');

  std::string stream_header = "vidsDIB ";
  Put32(stream_header, 0);                            // flags
  Put16(stream_header, 0);                            // priority
  Put16(stream_header, 0);                            // language
  Put32(stream_header, 0);                            // initial frames
  Put32(stream_header, clip.microseconds_per_frame);  // scale: with a rate of a million,
  Put32(stream_header, 1000000);                      // one frame per that many microseconds
  Put32(stream_header, 0);                            // start
  Put32(stream_header, frames);
  Put32(stream_header, frame_size);
  Put32(stream_header, 0xFFFFFFFF);  // quality: default
  Put32(stream_header, 0);           // sample size
  Put16(stream_header, 0);
  Put16(stream_header, 0);
  Put16(stream_header, static_cast<uint16_t>(clip.width));
  Put16(stream_header, static_cast<uint16_t>(clip.height));

  std::string format;
  Put32(format, 40);
  Put32(format, static_cast<uint32_t>(clip.width));
  Put32(format, static_cast<uint32_t>(clip.height));
  Put16(format, 1);   // planes
  Put16(format, 24);  // bits per pixel
  Put32(format, 0);   // uncompressed
  Put32(format, frame_size);
  format.append(16, '\0');  // resolution and colour counts

  std::string movie;
  std::string index;
  // Index offsets count from the movi list's type field, so the first frame chunk sits at 4. Each
  // advance includes the chunk's 8-byte header and any pad byte.
  uint32_t offset = 4;
  for (const platform::gfx::Bitmap& frame : clip.frames) {
    const std::string chunk = Chunk("00db", FrameBits(frame));
    index += "00db";
    Put32(index, 0x10);  // key frame
    Put32(index, offset);
    Put32(index, frame_size);
    offset += static_cast<uint32_t>(chunk.size());
    movie += chunk;
  }

  const std::string headers =
      List("hdrl", Chunk("avih", main_header) +
                       List("strl", Chunk("strh", stream_header) + Chunk("strf", format)));
  return Chunk("RIFF", "AVI " + headers + List("movi", movie) + Chunk("idx1", index));
}

}  // namespace resource_art
