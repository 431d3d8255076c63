/* Skyplateres: the overview map tables. The exports as a host declares them. */
#ifndef SKYPLATERES_H
#define SKYPLATERES_H

#include "platform_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The overview table exports are not built yet; the library loads and exports nothing. */

#ifdef __cplusplus
}
#endif

#endif
