#pragma once

#include <cstdint>

#include "platform/window_handle.h"

// The watchers that deal with the EPOC-family installers' windows while they
// run: every 500 ms they look at all top-level windows and act on the ones
// they know, until the installer object's m_bStopWatching is set (by the
// install procedure when the installer has ended, or by the watcher itself
// when its work is done). Each takes the installer object as its argument.

// The Nokia 9210 installer's dialogs by title prefix, in the order they are
// tried (the third is a prefix of the first): OK, OK, then Cancel and stop.
extern const char* const g_strNokiaDialogTitles[3];

// Thread procedures; exit code 0. The thread clears m_hWatchThread as it ends.
uint32_t WatchEpocInstaller(void* installer);
uint32_t WatchNokiaInstaller(void* installer);

// Enumeration visitors: false ends the enumeration.
// Closes the EPOC installer's main window: titled "EPOC ..." with an Add
// Program button in one of six languages. Then stops watching.
bool CloseEpocMainWindow(WindowHandle window, void* installer);
// Answers one of the Nokia installer's dialogs by its title.
bool AnswerNokiaDialog(WindowHandle window, void* installer);
