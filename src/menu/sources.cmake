setup_sources(
  CORE
    menu_parser.cpp
    menu_script.cpp
    script_file.cpp
)
