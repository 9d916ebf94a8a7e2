setup_sources(
  CORE
    installer_discovery.cpp
    installer_watch.cpp
    package_checks.cpp
    package_installer.cpp
)
