// Where a gishost run works: the prefix, the services the libraries talk to and the libraries
// themselves. With embedded services the loopback services run inside this process on free
// ports, and the connect-to table sends the libraries' built-in host names to them.
#pragma once

#include <memory>
#include <string>

#include "outside/host/gis_windows.h"
#include "outside/host/product_libraries.h"

namespace host {

struct SessionChoice {
  // A fresh prefix in 'fresh_prefix' (removed and made again); empty keeps the configured one.
  std::string fresh_prefix;
  bool embedded_services = false;
};

class HostSession {
 public:
  // Sets the prefix and the connect-to table, starts the services, loads the libraries, makes
  // the GIS's windows and records the frame with Skyplate's splash export as a script at
  // start-up does; throws with a one-line reason when one of them fails.
  explicit HostSession(const SessionChoice& choice);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  const ProductLibraries& libraries() const { return libraries_; }
  GisWindows& windows() { return windows_; }
  // One line on where the run works, for the user.
  const std::string& description() const { return description_; }

 private:
  struct Services;
  std::unique_ptr<Services> services_;
  ProductLibraries libraries_;
  GisWindows windows_;
  std::string description_;
};

// The directory the libraries are loaded from: ../lib beside this program.
std::string LibraryDirectory();

}  // namespace host
