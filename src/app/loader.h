#pragma once

#include <cstdint>

class CSetupApp;
class LoaderListener;

// The start-up loading behind the splash window: the program's folder, the
// menu folders, the resource configuration and every menu script of every
// platform into app->m_scripts (header only, or complete in check mode). Ends
// by telling the splash whether everything loaded; 0 always. Runs on the loader
// thread while the splash is modal, so the main thread touches none of it
// until the splash has closed.
uint32_t RunLoader(CSetupApp* app, LoaderListener& splash);

// RunLoader for the program's application object: what the application hands
// the splash to run behind it (on the window's thread, LoaderThreadProc).
uint32_t RunApplicationLoader(LoaderListener& splash);
