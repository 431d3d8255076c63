// The overview-table resource library. It has no application object; its exports write and
// delete the tables it carries.
#include "skyplateres.h"
