#pragma once

// Resource ids of setup.exe, shared by the resource script and the code.
#define IDD_WIZARD_PAGE 102
#define IDD_SPLASH 129
#define IDD_PROGRESS 145
#define IDC_PROGRESS_BAR 1003
#define IDC_PROGRESS_TEXT 1004
