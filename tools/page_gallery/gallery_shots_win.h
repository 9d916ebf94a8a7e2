#pragma once

// Taking the pictures of the page gallery: a page run modally in a thread of
// its own, painted, acted on as a user would, and captured.

#include <windows.h>

#include <functional>
#include <string>

#include "ui/skin_dialog_win.h"

// A Unix path (Wine's drive Z:) or a Windows one, in Windows form, without a
// trailing backslash.
std::string WindowsPath(std::string path);

// Runs the page, lets it paint, gives the user's part (a click, a key) to act,
// and saves what the screen shows of it as OUT_FOLDER\NAME.bmp; then closes it.
bool Shoot(CSkinDialog& page, const std::string& outFolder, const std::string& name,
           const std::function<void(HWND)>& act = nullptr);

// The registration offer as the end of the wizard sets it up: its one box
// ticked, Next shown either way, Cancel leaving without a question.
bool ShootRegistrationOffer(const std::string& caption, const std::string& top,
                            const std::string& item, const std::string& outFolder,
                            const std::string& name);

// The cancel question over the page, as the user sees it after Escape; the
// question is answered No and the page closed afterwards.
bool ShootCancelQuestion(CSkinDialog& page, const std::string& outFolder, const std::string& name);
