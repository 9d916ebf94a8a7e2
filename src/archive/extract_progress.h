#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/progress.h"

// The one progress window of an archive extraction, shared by its two stages:
// unpacking fills the bar up to two thirds, extracting the files the rest.

extern std::unique_ptr<ProgressWindow> g_pExtractProgress;
// Handed to the window as its running flag; nothing reads it, since an
// extraction cannot be cancelled.
extern uint8_t g_bExtractRunning;
// Tick count of the last screen update; 0 when the window opens.
extern uint32_t g_dwLastProgressTick;

// Opens the window (no Cancel button, caption "Setup " and the version) unless
// one is open.
void OpenExtractProgress();
// -1 when no window is open.
int SetExtractProgressText(const std::string& text);
// Shows basePercent + value * 100 / total (basePercent alone for a total of 0)
// and lets the thread's messages through, at most once per 500 ms.
int StepExtractProgress(int64_t value, int64_t total, int basePercent);
int CloseExtractProgress();
