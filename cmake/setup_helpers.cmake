# Small helpers shared by the targets of both builds.

# Our own targets get the warnings; third-party code (GoogleTest) does not.
function(setup_target_options target)
  target_compile_options(${target} PRIVATE ${SETUP_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A GoogleTest program. Natively it runs directly; in the Windows build CTest runs
# it through the Wine wrapper. Tests are listed when CTest runs, not at build
# time, so that building never needs Wine or a display.
function(setup_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  setup_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${ARG_PROPERTIES})
endfunction()
