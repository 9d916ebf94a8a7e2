setup_sources(
  CORE
    init_instance.cpp
    instance_guard.cpp
    setup_app.cpp
)
