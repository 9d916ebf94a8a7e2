#pragma once

#include <string>

class ResourceConfig;

// How to start each platform's desktop installer, as its registry entries
// give it; empty until its lookup has got that far, never cleared.
extern std::string g_strEpocInstaller;      // program path (unquoted) or the whole open command
extern std::string g_strNokiaInstaller;     // the same, for the Nokia 9210 installer
extern std::string g_strPocketPCInstaller;  // full path of CEAPPMGR.EXE as registered
extern std::string g_strPalmInstaller;      // the Palm open command, cut before " %1"

// Each lookup: true when the installer was found and its string filled. None
// shows a message; that is for the callers.
bool FindEpocInstaller();
bool FindNokiaInstaller();
bool FindPocketPCInstaller();
bool FindPalmInstaller();

// Fills config.m_bInstallerFound (every flag set with "-all", but the Nokia
// lookup runs regardless); true when any flag is set.
bool DetectInstallers(ResourceConfig& config);
