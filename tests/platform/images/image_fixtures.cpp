/*
 * Builds image files in exact variants by driving libpng, libtiff, giflib and libjpeg directly,
 * and returns each complete file as a string. PNG, GIF and JPEG are written in memory through
 * write callbacks or a memory destination, while TIFF goes through a scratch file that is read
 * back. Each builder sets the header fields first, then any colour tables, then writes the pixel
 * rows in the order the format stores them, and releases the codec's state before returning.
 */
#include "tests/platform/images/image_fixtures.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "tests/support/test_support.h"

namespace image_test {
namespace {

// A libpng error while making a fixture is a bug in the test itself.
[[noreturn]] void Abort(png_structp, png_const_charp message) {
  std::fprintf(stderr, "libpng: %s\n", message);
  std::abort();
}

void AppendPng(png_structp png, png_bytep data, size_t length) {
  // libpng's write callback: the io pointer is the output string given to png_set_write_fn, and
  // each block is appended in order.
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

}  // namespace

std::string MakePng(const PngFixture& fixture) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Abort, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fixture.width),
               static_cast<png_uint_32>(fixture.height), fixture.bit_depth, fixture.colour_type,
               fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const PaletteEntry& entry : fixture.palette)
    palette.push_back({entry.red, entry.green, entry.blue});
  // PLTE and tRNS are put into info before png_write_info, which writes them with the header; an
  // empty palette or alpha list leaves the chunk out.
  if (!palette.empty())
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!fixture.palette_alpha.empty()) {
    png_set_tRNS(png, info, reinterpret_cast<png_const_bytep>(fixture.palette_alpha.data()),
                 static_cast<int>(fixture.palette_alpha.size()), nullptr);
  }
  if (fixture.transparent_grey) {
    png_color_16 grey{};
    grey.gray = *fixture.transparent_grey;
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const std::string& row : fixture.rows)
    rows.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(row.data())));
  // png_write_image takes every row once, top row first, and produces the Adam7 passes itself when
  // interlacing is set.
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string MakeTiff(const TiffFixture& fixture) {
  // libtiff writes to a path, so the file goes to the scratch directory and is read back; every
  // call reuses the same name.
  const std::string path = test_support::ScratchDirectory() + "fixture.tif";
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  const auto width = static_cast<uint32_t>(fixture.width);
  const auto height = static_cast<uint32_t>(fixture.height);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, fixture.bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, fixture.samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, fixture.photometric);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (!fixture.extra_samples.empty()) {
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(fixture.extra_samples.size()),
                 fixture.extra_samples.data());
  }
  if (!fixture.colour_map.empty()) {
    // The map holds all reds, then greens, then blues, so a third of its length is the entry
    // count; 48 values give 16 entries, with the three pointers at 0, 16 and 32. The copy supplies
    // non-const pointers from a const fixture.
    const size_t count = fixture.colour_map.size() / 3;
    std::vector<uint16_t> map = fixture.colour_map;
    TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + count, map.data() + 2 * count);
  }
  // Bytes per packed row, rounded up: 5 pixels of one 1-bit sample make 5 bits, so 1 byte.
  const size_t row_bytes =
      (static_cast<size_t>(fixture.width) * fixture.bits * fixture.samples + 7) / 8;
  if (!fixture.tiled) {
    // Strips of three rows each, so a 10-row picture gets four strips and the last strip holds one
    // row.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 3u);
    for (uint32_t y = 0; y < height; ++y) {
      std::string row = fixture.pixels.substr(y * row_bytes, row_bytes);
      TIFFWriteScanline(tiff, row.data(), y, 0);
    }
  } else {
    constexpr uint32_t kTile = 16;
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
    // Counts one byte per sample, so the tiled path lays out only 8-bit samples correctly.
    const size_t pixel_bytes = static_cast<size_t>(fixture.samples);
    for (uint32_t top = 0; top < height; top += kTile) {
      for (uint32_t left = 0; left < width; left += kTile) {
        // Each tile starts zeroed, and at the right and bottom edges only the part inside the
        // picture is copied; in a 20-wide picture the second tile column takes x 16 to 19 and
        // leaves the rest zero.
        std::string tile(kTile * kTile * pixel_bytes, '\0');
        for (uint32_t y = top; y < std::min(height, top + kTile); ++y) {
          for (uint32_t x = left; x < std::min(width, left + kTile); ++x) {
            std::memcpy(&tile[((y - top) * kTile + (x - left)) * pixel_bytes],
                        &fixture.pixels[y * row_bytes + x * pixel_bytes], pixel_bytes);
          }
        }
        TIFFWriteTile(tiff, tile.data(), left, top, 0, 0);
      }
    }
  }
  TIFFClose(tiff);
  return test_support::ReadFile(path);
}

namespace {

// giflib's output callback: UserData is the string handed to EGifOpen, and returning length
// reports every byte as written.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  return length;
}

ColorMapObject* MapOf(const std::vector<PaletteEntry>& table) {
  // No entries means no table: nullptr goes on to the descriptor, which then writes no table.
  if (table.empty())
    return nullptr;
  std::vector<GifColorType> colours;
  for (const PaletteEntry& entry : table)
    colours.push_back({entry.red, entry.green, entry.blue});
  return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

}  // namespace

std::string MakeGif(const GifFixture& fixture) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  ColorMapObject* global = MapOf(fixture.global_table);
  ColorMapObject* local = MapOf(fixture.local_table);
  EGifPutScreenDesc(gif, fixture.screen_width, fixture.screen_height, 8, fixture.background,
                    global);
  EGifPutImageDesc(gif, fixture.left, fixture.top, fixture.width, fixture.height,
                   fixture.interlaced, local);
  std::vector<int> order;
  if (fixture.interlaced) {
    // GIF stores interlaced rows in four passes: every eighth row from 0, every eighth from 4,
    // every fourth from 2, then the odd rows. EGifPutLine takes rows in file order, so for 10 rows
    // the fixture's rows go out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
      for (int row = first; row < fixture.height; row += step)
        order.push_back(row);
    }
  } else {
    for (int row = 0; row < fixture.height; ++row)
      order.push_back(row);
  }
  for (const int row : order) {
    std::string line = fixture.indices.substr(static_cast<size_t>(row * fixture.width),
                                              static_cast<size_t>(fixture.width));
    EGifPutLine(gif, reinterpret_cast<GifPixelType*>(line.data()), fixture.width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(global);
  GifFreeMapObject(local);
  return out;
}

std::string MakeJpeg(int width, int height, int components, bool progressive) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The standard error manager is used, so a libjpeg error prints a message and exits the process
  // instead of returning.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows buffer itself and sets size when compression finishes; the bytes
  // are copied into the string, then the buffer is released with free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  // in_color_space must be set before jpeg_set_defaults, which chooses its defaults from it.
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  if (progressive)
    jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width * components));
  while (cinfo.next_scanline < cinfo.image_height) {
    const auto y = static_cast<int>(cinfo.next_scanline);
    // Sample value (x*4 + y*2 + c*60) mod 256: at x 10, y 3 and component 1 it is 40 + 6 + 60 =
    // 106.
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c)
        row[static_cast<size_t>(x * components + c)] =
            static_cast<JSAMPLE>((x * 4 + y * 2 + c * 60) % 256);
    }
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&cinfo, &pointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<char*>(buffer), size);
  free(buffer);
  return out;
}

}  // namespace image_test
