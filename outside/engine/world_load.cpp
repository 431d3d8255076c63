/*
 * LoadWorldFile stats a path and reuses the cached index while the file's modification time and
 * size are unchanged. Otherwise it maps the file and either reads it in place, when it starts with
 * the binary magic, or parses and compiles it as text. ReadWorldImage turns an ImageError into a
 * message with its byte offset. WriteWorldFile builds the text or the image, reads it back, and
 * writes it atomically only if that read succeeds.
 */
#include "outside/engine/world_load.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string_view>

#include "outside/engine/mapped_file.h"
#include "outside/engine/world_file.h"
#include "outside/engine/world_image.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace engine {

namespace {

// Text worlds beyond this are refused rather than parsed (binary worlds are not read whole).
constexpr size_t kMaxTextBytes = size_t{256} << 20;

std::string_view TextOf(std::span<const std::byte> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Views the words as their bytes, 8 per element.
std::string_view BytesOf(const ImageBytes& image) {
  return {reinterpret_cast<const char*>(image.data()), image.size() * sizeof(image[0])};
}

WorldFileLoad CompileText(std::string_view text, const std::string& name) {
  const WorldLoad load = ParseWorld(text, name);
  if (!load.world)
    return {nullptr, load.error};
  const auto image = std::make_shared<const ImageBytes>(CompileWorld(*load.world));
  // The compiled image goes through the same reader as a mapped file, and the shared_ptr is the
  // owner that keeps its words alive as long as the index.
  return ReadWorldImage(image, std::as_bytes(std::span(*image)), name);
}

// The modification time in nanoseconds and the size in bytes, compared with the file's current
// stat before the index is reused.
struct CachedWorld {
  int64_t modified = 0;
  int64_t size = 0;
  std::shared_ptr<const WorldIndex> index;
};

}  // namespace

WorldFileLoad ReadWorldImage(std::shared_ptr<const void> storage, std::span<const std::byte> bytes,
                             const std::string& name) {
  try {
    // Only ImageError becomes a message; any other exception reaches the caller.
    return {std::make_shared<const WorldIndex>(std::move(storage), bytes), {}};
  } catch (const ImageError& error) {
    return {nullptr, "The map data file " + name + " is damaged (byte " +
                         std::to_string(error.offset()) + ": " + error.what() + ")."};
  }
}

WorldFileLoad LoadWorldFile(const std::string& path) {
  const std::optional<std::string> native = platform::ToNativePath(path);
  struct stat status {};
  // A path with no native form, a failed stat and a file that is not regular all get the same
  // message.
  if (!native || stat(native->c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return {nullptr, "Unable to open the map data file " + path + "."};
  static std::mutex mutex;
  static std::map<std::string, CachedWorld> cache;
  const std::lock_guard lock(mutex);
  // The lock is held through mapping and compiling, so concurrent loads of one file compile it
  // once, and loads of other files wait meanwhile.
  CachedWorld& cached = cache[*native];
  // Whole nanoseconds: tv_sec 5 and tv_nsec 7 give 5,000,000,007.
  const int64_t modified = status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec;
  if (cached.index && cached.modified == modified && cached.size == status.st_size)
    return {cached.index, {}};
  std::shared_ptr<const MappedFile> file = MappedFile::Open(*native);
  if (!file)
    return {nullptr, "Unable to read the map data file " + path + "."};
  const std::span<const std::byte> bytes = file->bytes();
  WorldFileLoad load;
  if (TextOf(bytes).starts_with(kWorldImageMagic)) {
    // The mapping moves into the index as its owner; for text, only the compiled image is kept and
    // the mapping goes when this call returns.
    load = ReadWorldImage(std::move(file), bytes, path);
  } else if (bytes.size() > kMaxTextBytes) {
    return {nullptr, "Unable to read the map data file " + path + "."};
  } else {
    load = CompileText(TextOf(bytes), path);
  }
  // Only a load that succeeds is cached; after a failure any earlier index stays, but it no longer
  // matches the file's new time and size.
  if (load.index)
    cached = {modified, status.st_size, load.index};
  return load;
}

bool WriteWorldFile(const World& world, std::string_view notice, WorldFileForm form,
                    const std::string& native_path, std::string* error) {
  std::string bytes;
  if (form == WorldFileForm::kText) {
    bytes = FormatWorld(world, notice);
    // Parsing the formatted text back refuses a world this engine would not read before any byte
    // reaches the disk.
    const WorldLoad check = ParseWorld(bytes, native_path);
    if (!check.world) {
      *error = check.error;
      return false;
    }
  } else {
    const auto image = std::make_shared<const ImageBytes>(CompileWorld(world, notice));
    const WorldFileLoad check =
        ReadWorldImage(image, std::as_bytes(std::span(*image)), native_path);
    if (!check.index) {
      *error = check.error;
      return false;
    }
    // The words are copied out as bytes only after the image has been read back.
    bytes = BytesOf(*image);
  }
  if (!platform::WriteFileAtomically(native_path, bytes)) {
    *error = "The world file " + native_path + " cannot be written.";
    return false;
  }
  return true;
}

}  // namespace engine
