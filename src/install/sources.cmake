setup_sources(
  CORE
    installer_discovery.cpp
)
