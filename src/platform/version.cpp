/*
 * Defines the version text; the included extern declaration gives the const array external
 * linkage.
 */
#include "platform/version.h"

const char g_strVersion[] = "1.60";
