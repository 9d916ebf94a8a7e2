#pragma once

#include <string>

// The reason the system gave for the call that failed last on this thread:
// errno natively, GetLastError on Windows. Read it right after the failed call,
// before anything else can replace it. 0 stands for no reason.
int LastSystemError();

// The system's own words for a reason, without a final full stop or line end.
std::string SystemErrorText(int code);
