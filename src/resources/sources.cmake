setup_sources(
  CORE
    resource_config.cpp
)
