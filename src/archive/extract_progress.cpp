#include "archive/extract_progress.h"

#include "platform/clock.h"

std::unique_ptr<ProgressWindow> g_pExtractProgress;
uint8_t g_bExtractRunning = 0;
uint32_t g_dwLastProgressTick = 0;

void OpenExtractProgress() {
  g_bExtractRunning = 1;
  g_dwLastProgressTick = 0;
  if (!g_pExtractProgress) g_pExtractProgress = CreateProgressWindow(&g_bExtractRunning, true, "");
}

int SetExtractProgressText(const std::string& text) {
  if (!g_pExtractProgress) return -1;
  g_pExtractProgress->SetText(text, 0, 100);
  return 0;
}

int StepExtractProgress(int64_t value, int64_t total, int basePercent) {
  const int64_t percent = total == 0 ? basePercent : basePercent + value * 100 / total;
  const uint32_t now = TickCount();
  // Painting and pumping twice a second is enough to look alive; the tick count
  // wraps, so the elapsed time is taken modulo 2^32.
  if (now - g_dwLastProgressTick < 500u) return 0;
  if (g_pExtractProgress) {
    // Damaged sizes can ask for any percentage; the bar shows its ends then.
    const int64_t shown = percent < -1000 ? -1000 : percent > 1000 ? 1000 : percent;
    g_pExtractProgress->SetPos(static_cast<int>(shown));
    g_pExtractProgress->PumpMessages();
    g_dwLastProgressTick = now;
  }
  return 0;
}

int CloseExtractProgress() {
  g_pExtractProgress.reset();
  return 0;
}
