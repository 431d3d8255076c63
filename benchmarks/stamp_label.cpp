// Stamps a label into an image file in place, as the imagery requests do after a download.
//   stamp_label IMAGE LABEL
#include <iostream>

#include "skyplate/terraserver/image_label.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: stamp_label IMAGE LABEL\n";
    return 2;
  }
  skyplate::StampImageLabel(argv[1], argv[2]);
  return 0;
}
