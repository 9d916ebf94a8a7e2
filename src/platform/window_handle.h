#pragma once

// A window of the system, passed through untouched; null is "no window".
using WindowHandle = void*;
