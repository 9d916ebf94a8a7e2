#pragma once

// A thread of the system, passed through untouched; null is "no thread".
using ThreadHandle = void*;
