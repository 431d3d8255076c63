// The one error of building a world: a text for the user that names the file and the reason.
#pragma once

#include <stdexcept>

namespace world_builder {

class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace world_builder
