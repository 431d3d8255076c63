/*
 * Decodes the first frame of a GIF held in memory into a palette bitmap, and encodes a bitmap as a
 * single-frame GIF, both through giflib. Decoding feeds giflib from ByteSource via ReadFromSource
 * and skips extensions up to the first image descriptor. It then sizes the bitmap from the logical
 * screen, or from the frame when the screen is zero, and picks the depth from the colour table's
 * size. Finally it fills the background and reads the rows. Encoding reduces true-colour bitmaps
 * to FixedPalette, pads the table to 2^bits, and appends output to a string via AppendToString.
 */
#include "platform/gfx/gif_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/encoder_palette.h"
#include "platform/gfx/fixed_palette.h"
#include "platform/gfx/index_rows.h"

namespace platform::gfx {
namespace {

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  // GifErrorString may return null for an unknown code; the numeric code is reported instead.
  return text != nullptr ? text : "giflib error " + std::to_string(code);
}

struct ByteSource {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

int ReadFromSource(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<ByteSource*>(gif->UserData);
  // A negative length counts as zero. Near the end of the buffer fewer bytes than asked are
  // returned, and 0 once everything has been read.
  const size_t count =
      std::min(static_cast<size_t>(std::max(length, 0)), source->bytes.size() - source->at);
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
  return static_cast<int>(count);
}

struct GifCloser {
  // The deleter closes the reader on every return path of DecodeGif; the close status is ignored.
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using GifReader = std::unique_ptr<GifFileType, GifCloser>;

// Moves past the extension blocks before the first frame; false when the file has no frame.
bool SkipToFirstImage(GifFileType* gif, std::string& error) {
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
      error = GifError(gif->Error);
      return false;
    }
    if (record == IMAGE_DESC_RECORD_TYPE)
      return true;
    if (record == TERMINATE_RECORD_TYPE) {
      error = "the file holds no picture";
      return false;
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        error = GifError(gif->Error);
        return false;
      }
      // An extension's data sub-blocks are read until giflib returns a null block, which ends that
      // extension.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          error = GifError(gif->Error);
          return false;
        }
      }
    }
  }
}

std::vector<PaletteEntry> ColourTableOf(const GifFileType* gif) {
  // The frame's local table takes precedence over the global one. With neither, a 256-entry grey
  // ramp is used, which makes the bitmap 8 bpp.
  const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
  if (map == nullptr)
    return GreyRamp(256);
  std::vector<PaletteEntry> table;
  for (int i = 0; i < map->ColorCount; ++i)
    table.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  return table;
}

int DepthForTableSize(size_t entries) {
  // Two entries give 1 bpp, 3 to 16 give 4 bpp, and 17 to 256 give 8 bpp.
  return entries <= 2 ? 1 : entries <= 16 ? 4 : 8;
}

// Whole bytes at a time: a screen may be far larger than its first frame.
void FillWithIndex(Bitmap& bitmap, uint32_t index) {
  const int bits = bitmap.bits_per_pixel();
  const uint32_t masked = index & ((1u << bits) - 1);
  // The index is masked to the depth and repeated across each byte: at 4 bpp index 3 gives 0x33,
  // and at 1 bpp index 1 gives 0xFF.
  const auto pattern = static_cast<uint8_t>(bits == 8   ? masked
                                            : bits == 4 ? masked * 0x11
                                                        : masked * 0xFF);
  for (int y = 0; y < bitmap.height(); ++y)
    std::ranges::fill(bitmap.Row(y), pattern);
}

// Reads the frame's rows (in the four passes of an interlaced frame) into the bitmap at the
// frame's position; parts outside the screen are dropped.
bool ReadFrame(GifFileType* gif, Bitmap& bitmap, std::string& error) {
  const GifImageDesc& frame = gif->Image;
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  struct Pass {
    int first;
    int step;
  };
  // Interlaced rows arrive as every eighth row from 0, every eighth from 4, every fourth from 2,
  // then the odd rows.
  static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  static constexpr Pass kSequential[] = {{0, 1}};
  const std::span<const Pass> passes =
      frame.Interlace ? std::span<const Pass>(kInterlaced) : std::span<const Pass>(kSequential);
  for (const Pass& pass : passes) {
    for (int row = pass.first; row < frame.Height; row += pass.step) {
      if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
        error = GifError(gif->Error);
        return false;
      }
      for (int x = 0; x < frame.Width; ++x)
        bitmap.SetIndex(frame.Left + x, frame.Top + row, line[static_cast<size_t>(x)]);
    }
  }
  return true;
}

}  // namespace

ImageLoadResult DecodeGif(std::span<const uint8_t> bytes) {
  ByteSource source{bytes};
  int open_error = 0;
  const GifReader gif(DGifOpen(&source, ReadFromSource, &open_error));
  if (!gif)
    return LoadFailure(GifError(open_error));
  std::string error;
  if (!SkipToFirstImage(gif.get(), error))
    return LoadFailure(error);
  if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
    return LoadFailure(GifError(gif->Error));

  const GifImageDesc& frame = gif->Image;
  // Some writers leave the screen size at zero; the frame then sets the size.
  const bool screen_given = gif->SWidth > 0 && gif->SHeight > 0;
  // With no screen size, a frame at Left 10 with Width 20 gives a width of 30.
  const int width = screen_given ? gif->SWidth : frame.Left + frame.Width;
  const int height = screen_given ? gif->SHeight : frame.Top + frame.Height;
  if (auto problem = ImageSizeProblem(width, height))
    return LoadFailure(*problem);
  // The frame is decoded in full even where it lies off the screen, so it has the same limits.
  if (auto problem = ImageSizeProblem(frame.Width, frame.Height))
    return LoadFailure("first frame: " + *problem);

  std::vector<PaletteEntry> table = ColourTableOf(gif.get());
  std::optional<Bitmap> bitmap = Bitmap::Create(width, height, DepthForTableSize(table.size()));
  if (!bitmap)
    return LoadFailure("cannot make a bitmap of that size");
  bitmap->palette() = std::move(table);
  const bool frame_covers_screen = frame.Left <= 0 && frame.Top <= 0 &&
                                   frame.Left + frame.Width >= width &&
                                   frame.Top + frame.Height >= height;
  // The background index is written only where the frame leaves part of the screen uncovered, and
  // a zero index is not filled.
  if (!frame_covers_screen && gif->SBackGroundColor != 0)
    FillWithIndex(*bitmap, static_cast<uint32_t>(gif->SBackGroundColor));
  if (!ReadFrame(gif.get(), *bitmap, error))
    return LoadFailure(error);
  return {std::move(bitmap), {}};
}

namespace {

int AppendToString(GifFileType* gif, const GifByteType* data, int length) {
  // Returning the full length tells giflib that every byte was written.
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  return length;
}

struct GifWriterCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
  }
};

struct ColourMapFree {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The bitmap's table padded with black to the full 2^bits entries.
std::unique_ptr<ColorMapObject, ColourMapFree> ColourMapFor(const Bitmap& bitmap) {
  const std::vector<PaletteEntry> palette = PaletteForEncoding(bitmap);
  // Entries past the padded table stay zero, and the loop bound drops any table entries beyond
  // 2^bits.
  std::vector<GifColorType> colours(size_t{1} << bitmap.bits_per_pixel());
  for (size_t i = 0; i < palette.size() && i < colours.size(); ++i)
    colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
  return std::unique_ptr<ColorMapObject, ColourMapFree>(
      GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
}

bool WritePaletteGif(const Bitmap& bitmap, std::string& out) {
  int error = 0;
  std::unique_ptr<GifFileType, GifWriterCloser> gif(EGifOpen(&out, AppendToString, &error));
  const auto map = ColourMapFor(bitmap);
  // Both results are checked only after creation; whichever exists is released by its deleter.
  if (!gif || !map)
    return false;
  // One screen descriptor with the global map and background 0, then a single non-interlaced image
  // at (0, 0) with no local map.
  if (EGifPutScreenDesc(gif.get(), bitmap.width(), bitmap.height(), map->BitsPerPixel, 0,
                        map.get()) == GIF_ERROR ||
      EGifPutImageDesc(gif.get(), 0, 0, bitmap.width(), bitmap.height(), false, nullptr) ==
          GIF_ERROR) {
    return false;
  }
  std::vector<GifPixelType> line(static_cast<size_t>(bitmap.width()));
  for (int y = 0; y < bitmap.height(); ++y) {
    LoadIndexRow(bitmap, y, line);
    if (EGifPutLine(gif.get(), line.data(), bitmap.width()) == GIF_ERROR)
      return false;
  }
  // Closing writes the trailer; a failure there is a failed file.
  return EGifCloseFile(gif.release(), &error) == GIF_OK;
}

}  // namespace

std::optional<std::string> EncodeGif(const Bitmap& bitmap) {
  std::string out;
  // Palette bitmaps are written at their own depth; any other bitmap is first reduced to the 8 bpp
  // fixed palette.
  const bool written = bitmap.has_palette() ? WritePaletteGif(bitmap, out)
                                            : WritePaletteGif(ReduceToFixedPalette(bitmap), out);
  if (!written)
    return std::nullopt;
  return out;
}

}  // namespace platform::gfx
