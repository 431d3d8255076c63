// The library's one application object, the framework's plain one with no overrides, and the
// module-wide table writer with its force flag: both live from load to unload.
#include "skyplateres/module_main.h"
#include "platform/ui/win_app.h"

namespace {
// The original's application name is its file name without extension; message boxes carry it.
platform::CWinApp the_app("Skyplateres");
platform::AppLifetime the_app_lifetime(the_app);
skyplateres::OverviewTableFiles the_table_files(skyplateres::EmbeddedCatalogue(),
                                                the_app.AppName());
}  // namespace

skyplateres::OverviewTableFiles& TheOverviewTableFiles() {
  return the_table_files;
}
