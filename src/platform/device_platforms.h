#pragma once

#include <cstdint>

// The four device platforms, in the order the whole program shares (menu
// scripts, folder lists, language texts 12 to 15, installer flags). The device
// code is the index plus 2; a platform's name is also the name of its menu
// script and of its default package folder.
constexpr int PLATFORM_COUNT = 4;
constexpr int32_t DEVICE_EPOC = 2;
constexpr int32_t DEVICE_N9210 = 3;
constexpr int32_t DEVICE_POCKETPC = 4;
constexpr int32_t DEVICE_PALM = 5;
extern const char* const g_deviceNames[PLATFORM_COUNT];  // "EPOC", "N9210", "POCKETPC", "PALM"
