setup_sources(
  CORE
    init_instance.cpp
    setup_app.cpp
)
