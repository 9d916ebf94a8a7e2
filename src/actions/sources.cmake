setup_sources(
  CORE
    dll_version.cpp
    document_launcher.cpp
    escape_url.cpp
    option_actions.cpp
    program_launcher.cpp
)
