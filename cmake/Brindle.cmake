# Helpers shared by every folder's CMakeLists.

# Precompiled Qt headers keep the build short on small machines.
function(brindle_pch target)
  target_precompile_headers(${target} PRIVATE <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
endfunction()

# Adds the sources of a sub-folder to an existing library target.
function(brindle_sources target)
  target_sources(${target} PRIVATE ${ARGN})
endfunction()

# brindle_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable, run headless; each test case becomes a ctest test.
function(brindle_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test programs live apart from the program folder; they find our shared
  # libraries in it.
  set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH OFF BUILD_RPATH "${BRINDLE_OUT}")
  target_link_libraries(${name} PRIVATE brindle_testmain ${T_LIBS})
  # Qt Test gives each target its own folder defines, so a shared
  # precompiled header would be rejected: each test gets its own.
  target_precompile_headers(${name} PRIVATE <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <gtest/gtest.h>)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRINDLE_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;BRINDLE_OUT=${BRINDLE_OUT}"
    DISCOVERY_TIMEOUT 60)
endfunction()
