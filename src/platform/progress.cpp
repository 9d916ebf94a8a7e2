/*
 * Picks a progress window's caption, building one from g_strVersion if needed.
 */
#include "platform/progress.h"

#include "platform/version.h"

std::string ProgressCaption(const std::string& title) {
  return title.empty() ? std::string("Setup ") + g_strVersion : title;
}
