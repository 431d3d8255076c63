/*
 * Opens the three product libraries from one directory, each under its fixed file name, and turns
 * the first one that fails to open into an exception carrying the loader's own message.
 */
#include "outside/host/product_libraries.h"

namespace host {
namespace {

platform::Library LoadOne(const std::string& path) {
  platform::Library library = platform::Library::Load(path);
  if (!library.IsLoaded())
    throw std::runtime_error("cannot load " + path + ": " + library.Error());
  return library;
}

}  // namespace

ProductLibraries LoadProductLibraries(const std::string& directory) {
  // A braced list is evaluated left to right, so the libraries open in the struct's member order
  // and a failure stops the ones after it from being tried.
  return ProductLibraries{LoadOne(directory + "libskyplate.so"),
                          LoadOne(directory + "libroutewell.so"),
                          LoadOne(directory + "libskyplateres.so")};
}

}  // namespace host
