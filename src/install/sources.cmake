setup_sources(
  CORE
    installer_discovery.cpp
    package_checks.cpp
    package_installer.cpp
)
