// Module-wide state of the loaded library.
#pragma once

#include "skyplateres/overview_table_files.h"

// The table writer that every export uses; its force flag is set when the library is loaded.
skyplateres::OverviewTableFiles& TheOverviewTableFiles();
