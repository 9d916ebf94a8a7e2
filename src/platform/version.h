#pragma once

// The program's version; captions without a title of their own read "Setup 1.60".
extern const char g_strVersion[];
