setup_sources(
  CORE
    button_appearance.cpp
    list_selection.cpp
    page_buttons.cpp
    page_layout.cpp
    type_ahead.cpp
)
