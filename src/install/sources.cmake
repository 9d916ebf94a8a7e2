setup_sources(
  CORE
    installer_discovery.cpp
    package_installer.cpp
)
