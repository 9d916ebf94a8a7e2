/*
 * Names the platforms, indexed by device code minus 2.
 */
#include "platform/device_platforms.h"

const char* const g_deviceNames[PLATFORM_COUNT] = {"EPOC", "N9210", "POCKETPC", "PALM"};
