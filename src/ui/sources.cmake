setup_sources(
  CORE
    splash_screen.cpp
  NATIVE
    splash_screen_native.cpp
  WIN
    splash_dlg_win.cpp
)
