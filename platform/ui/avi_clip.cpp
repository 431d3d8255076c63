/*
 * Reads an uncompressed AVI clip by splitting the bytes into RIFF chunk lists and picking out the
 * parts it needs. Chunks gives views into the input, and ReadAviClip walks them from the RIFF "AVI
 * " chunk to its "hdrl" and "movi" lists. The first stream's "strf" gives one FrameFormat shared
 * by every frame. Each "..db" chunk in "movi" becomes a bitmap through ReadFrame. No chunk view
 * outlives the call, because frames are copied into their own bitmaps.
 */
#include "platform/ui/avi_clip.h"

#include <cstring>
#include <string_view>

namespace platform::ui {
namespace {

// The top byte is widened to 32 bits before its shift so the promoted int cannot overflow; callers
// must hold four bytes from 'at'.
uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

uint16_t Le16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// A view into 'bytes', valid only while they are.
std::string_view FourCc(std::span<const uint8_t> bytes, size_t at) {
  return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

struct Chunk {
  std::string_view id;
  std::span<const uint8_t> body;
  std::string_view list_type;  // for "RIFF" and "LIST" chunks; body then starts after it
};

// The chunks of a RIFF body, in order; nothing when one overruns its container.
std::optional<std::vector<Chunk>> Chunks(std::span<const uint8_t> body) {
  std::vector<Chunk> chunks;
  size_t at = 0;
  // Fewer than eight trailing bytes cannot hold a chunk header and are ignored.
  while (at + 8 <= body.size()) {
    const uint32_t size = Le32(body, at + 4);
    // The room is computed without adding to 'size', so a huge declared size cannot wrap around;
    // the loop condition keeps the subtraction from going below zero.
    if (size > body.size() - at - 8)
      return std::nullopt;
    Chunk chunk{FourCc(body, at), body.subspan(at + 8, size), {}};
    if (chunk.id == "RIFF" || chunk.id == "LIST") {
      if (size < 4)
        return std::nullopt;
      chunk.list_type = FourCc(chunk.body, 0);
      chunk.body = chunk.body.subspan(4);
    }
    chunks.push_back(chunk);
    // Padding may step past the end, which only ends the loop; a size of 5 advances 14 bytes.
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return chunks;
}

// Gives the first match; an empty list_type accepts any.
const Chunk* Find(const std::vector<Chunk>& chunks, std::string_view id,
                  std::string_view list_type = {}) {
  for (const Chunk& chunk : chunks) {
    if (chunk.id == id && (list_type.empty() || chunk.list_type == list_type))
      return &chunk;
  }
  return nullptr;
}

struct FrameFormat {
  int width = 0;
  int height = 0;  // as stored: positive for bottom-up rows
  int bits = 0;
  std::vector<gfx::PaletteEntry> palette;
};

// Reads a device-independent bitmap header: width at 4, height at 8, bit count at 14, compression
// at 16 and colours used at 32.
std::optional<FrameFormat> ReadFrameFormat(std::span<const uint8_t> strf, std::string* error) {
  if (strf.size() < 40) {
    *error = "the frame format is too short";
    return std::nullopt;
  }
  const uint32_t header_size = Le32(strf, 0);
  FrameFormat format;
  format.width = static_cast<int32_t>(Le32(strf, 4));
  format.height = static_cast<int32_t>(Le32(strf, 8));
  format.bits = Le16(strf, 14);
  const uint32_t compression = Le32(strf, 16);
  if (compression != 0 || (format.bits != 8 && format.bits != 24 && format.bits != 32)) {
    *error = "only uncompressed frames of 8, 24 or 32 bits are played";
    return std::nullopt;
  }
  if (format.bits == 8) {
    uint32_t colours = Le32(strf, 32);
    // Zero colours or more than 256 both mean a full 256-entry table.
    if (colours == 0 || colours > 256)
      colours = 256;
    // The table starts after header_size bytes; dividing rather than multiplying avoids overflow.
    // With header 40 and 1064 bytes there is room for exactly 256 entries.
    if (header_size < 40 || header_size > strf.size() ||
        (strf.size() - header_size) / 4 < colours) {
      *error = "the colour table is missing or short";
      return std::nullopt;
    }
    for (uint32_t i = 0; i < colours; ++i) {
      const size_t at = header_size + 4 * i;
      // Entries are stored blue, green, red and a spare byte; the first three go into the palette
      // in reverse order.
      format.palette.push_back({strf[at + 2], strf[at + 1], strf[at]});
    }
  }
  return format;
}

std::optional<gfx::Bitmap> ReadFrame(const FrameFormat& format, std::span<const uint8_t> data) {
  const int height = format.height < 0 ? -format.height : format.height;
  auto frame = gfx::Bitmap::Create(format.width, height, format.bits);
  // Rows are read at the bitmap's own stride; a short chunk fails, extra bytes are ignored.
  if (!frame || data.size() < frame->stride() * static_cast<size_t>(height))
    return std::nullopt;
  if (format.bits == 8)
    frame->palette() = format.palette;
  for (int row = 0; row < height; ++row) {
    // With positive height the rows are stored bottom-up, so for height 3 row 0 takes stored row
    // 2.
    const int stored = format.height < 0 ? row : height - 1 - row;
    std::memcpy(frame->Row(row).data(), data.data() + frame->stride() * stored, frame->stride());
  }
  return frame;
}

}  // namespace

std::optional<AviClip> ReadAviClip(std::span<const uint8_t> bytes, std::string* error) {
  std::string ignored;
  if (error == nullptr)
    error = &ignored;
  // Each step runs only if the one before succeeded, so every missing or overrunning container
  // ends with one message.
  const auto top = Chunks(bytes);
  const Chunk* riff = top ? Find(*top, "RIFF", "AVI ") : nullptr;
  const auto riff_chunks = riff ? Chunks(riff->body) : std::nullopt;
  const Chunk* header_list = riff_chunks ? Find(*riff_chunks, "LIST", "hdrl") : nullptr;
  const Chunk* movie_list = riff_chunks ? Find(*riff_chunks, "LIST", "movi") : nullptr;
  if (header_list == nullptr || movie_list == nullptr) {
    *error = "not an AVI file, or a truncated one";
    return std::nullopt;
  }
  const auto headers = Chunks(header_list->body);
  const Chunk* main_header = headers ? Find(*headers, "avih") : nullptr;
  const Chunk* stream_list = headers ? Find(*headers, "LIST", "strl") : nullptr;
  const auto stream = stream_list ? Chunks(stream_list->body) : std::nullopt;
  // Only the first stream list's format is used.
  const Chunk* stream_format = stream ? Find(*stream, "strf") : nullptr;
  if (main_header == nullptr || main_header->body.size() < 40 || stream_format == nullptr) {
    *error = "the AVI headers are missing or short";
    return std::nullopt;
  }
  const auto format = ReadFrameFormat(stream_format->body, error);
  if (!format)
    return std::nullopt;

  AviClip clip;
  clip.microseconds_per_frame = Le32(main_header->body, 0);
  const auto movie = Chunks(movie_list->body);
  if (!movie) {
    *error = "the frames are truncated";
    return std::nullopt;
  }
  for (const Chunk& chunk : *movie) {
    // Chunks whose ids do not end in "db", padding and index data among them, are skipped.
    if (chunk.id.size() != 4 || chunk.id.substr(2) != "db")
      continue;
    // Checked before decoding, so at most kMaxAviFrames bitmaps are ever built.
    if (clip.frames.size() == kMaxAviFrames) {
      *error = "more than " + std::to_string(kMaxAviFrames) + " frames";
      return std::nullopt;
    }
    auto frame = ReadFrame(*format, chunk.body);
    if (!frame) {
      *error = "a frame does not match the clip's size";
      return std::nullopt;
    }
    clip.frames.push_back(std::move(*frame));
  }
  if (clip.frames.empty()) {
    *error = "the clip has no frames";
    return std::nullopt;
  }
  // Heights are positive here, because ReadFrame builds top-down bitmaps.
  clip.width = clip.frames.front().width();
  clip.height = clip.frames.front().height();
  return clip;
}

}  // namespace platform::ui
