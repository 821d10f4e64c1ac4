# Helpers shared by every folder's CMakeLists.

# Precompiled Qt headers keep the build short on small machines. One header
# is built, by a target that carries only the Qt defines, and every library
# reuses it: each precompiled Qt header takes a few hundred megabytes of
# disk, and the compiler refuses one built with a define the user lacks.
function(brindle_pch_owner)
  file(WRITE ${CMAKE_BINARY_DIR}/brindle_qtpch.cpp "// Owner of the shared precompiled Qt header.\n")
  add_library(brindle_qtpch OBJECT ${CMAKE_BINARY_DIR}/brindle_qtpch.cpp)
  target_link_libraries(brindle_qtpch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(brindle_qtpch PRIVATE <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
endfunction()

function(brindle_pch target)
  target_precompile_headers(${target} REUSE_FROM brindle_qtpch)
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
  # All tests share the test main's precompiled header (the Qt Test folder
  # defines that would make it differ are pinned in tests/CMakeLists.txt).
  target_precompile_headers(${name} REUSE_FROM brindle_testmain)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRINDLE_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;BRINDLE_OUT=${BRINDLE_OUT}"
    DISCOVERY_TIMEOUT 60)
endfunction()
