# Helpers shared by every folder's CMakeLists.

# Precompiled Qt headers keep the build short on small machines. They hold
# the few dozen Qt headers that most of our files include (counted over the
# sources), never a whole module header: a whole-module header is hundreds
# of megabytes that every translation unit maps, and most of it unused. A
# file still includes what it uses; the precompiled header only makes that
# cheap. One header is built for the libraries, by a target that carries
# only the Qt defines, and every library reuses it (the compiler refuses a
# precompiled header built with a define its user lacks); the tests build
# one more with GoogleTest (tests/CMakeLists.txt).
set(BRINDLE_PCH_HEADERS
  # QtCore
  <QString> <QStringList> <QStringView> <QByteArray> <QVariant> <QList> <QHash> <QSet>
  <QObject> <QPointer> <QMetaObject> <QMetaType> <QCoreApplication> <QEvent> <QTimer>
  <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QRegularExpression>
  <QPoint> <QPointF> <QRect> <QRectF> <QSize> <QSizeF>
  # QtGui
  <QGuiApplication> <QColor> <QFont> <QPalette> <QImage> <QPixmap> <QPainter> <QKeyEvent>
  <QTextCursor> <QAction>
  # QtWidgets
  <QWidget> <QApplication> <QDialog> <QFrame> <QLabel> <QLineEdit> <QPushButton> <QCheckBox>
  <QRadioButton> <QComboBox> <QPlainTextEdit> <QTextEdit> <QGroupBox> <QBoxLayout>
  <QMenuBar> <QMenu> <QTabBar> <QMdiArea> <QMdiSubWindow>)

# Unity builds: each library and test program compiles its sources a batch
# at a time, one translation unit per batch, so the headers a batch shares
# are parsed once instead of once per file. Names kept in a file's anonymous
# namespace are therefore unique within its library or test program (a
# batch would see two alike as one redefined, or worse, as two overloads).
# -DCMAKE_UNITY_BUILD=OFF builds file by file.
#
# Sixteen files a batch: loading the precompiled header costs each
# translation unit some seconds of its own, and every batch compiles again
# the inline code its files share, so the libraries' many files build
# cheaper in fewer batches (a clean build about 7 % less CPU time than with
# eight), for a batch twice as long to rebuild after a change.
#
# The batch files are written here rather than by CMake's own unity build,
# which includes each source by its absolute path: a clone in another folder
# then compiles different text, and ccache (CI on the developer's machine)
# misses every batch. Ours name the sources relative to the source root.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

function(brindle_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT unity)
    return()
  endif()
  # CMake's own batching stays off; ours replaces it.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_target_property(bindir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(batch "")
  set(members "")
  set(count 0)
  set(index 0)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|cxx|cc)$" OR src MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${srcdir}/${src}")
    endif()
    cmake_path(NORMAL_PATH src)
    # As CMake's unity build: generated files and files with settings of
    # their own compile alone.
    # A file two targets of one folder share was marked by the first (the
    # mark holds for the folder): it still belongs in the second's batches.
    set(alone FALSE)
    get_property(ours GLOBAL PROPERTY BRINDLE_UNITY_MEMBERS)
    set(props GENERATED HEADER_FILE_ONLY SKIP_UNITY_BUILD_INCLUSION)
    if("${src}" IN_LIST ours)
      set(props GENERATED SKIP_UNITY_BUILD_INCLUSION)
    endif()
    foreach(prop ${props} COMPILE_DEFINITIONS
        COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${src}" TARGET_DIRECTORY ${target} ${prop})
      if(value)
        set(alone TRUE)
      endif()
    endforeach()
    string(FIND "${src}" "${CMAKE_SOURCE_DIR}/" at)
    if(alone OR NOT at EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${src}")
    string(APPEND batch "#include \"${rel}\"\n")
    list(APPEND members "${src}")
    math(EXPR count "${count} + 1")
    if(count EQUAL CMAKE_UNITY_BUILD_BATCH_SIZE)
      brindle_unity_batch(${target} "${bindir}" ${index} "${batch}" "${members}")
      math(EXPR index "${index} + 1")
      set(batch "")
      set(members "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    brindle_unity_batch(${target} "${bindir}" ${index} "${batch}" "${members}")
  endif()
endfunction()

function(brindle_unity_batch target bindir index text members)
  set(file "${bindir}/${target}_unity/unity_${index}.cpp")
  # Written only when its text changes, so a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT "${file}" CONTENT "// Generated: one translation unit of ${target}.\n${text}" @ONLY)
  target_sources(${target} PRIVATE "${file}")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  set_property(GLOBAL APPEND PROPERTY BRINDLE_UNITY_MEMBERS ${members})
endfunction()

function(brindle_unity dir)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    brindle_unity_target(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    brindle_unity(${sub})
  endforeach()
endfunction()

# Moc output: a class's moc is included at the end of its own source file
# ('#include "moc_<name>.cpp"'), so it compiles in the translation unit that
# has parsed the class's headers already. What automoc still collects in a
# target's mocs_compilation.cpp is then empty or small; compiled with the
# precompiled header it would map the whole header just for that (seconds
# each, for every target), so it is compiled without.
function(brindle_moc_without_pch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      get_target_property(bin ${target} BINARY_DIR)
      set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    brindle_moc_without_pch(${sub})
  endforeach()
endfunction()

function(brindle_pch_owner)
  file(WRITE ${CMAKE_BINARY_DIR}/brindle_qtpch.cpp "// Owner of the shared precompiled Qt header.\n")
  add_library(brindle_qtpch OBJECT ${CMAKE_BINARY_DIR}/brindle_qtpch.cpp)
  target_link_libraries(brindle_qtpch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(brindle_qtpch PRIVATE ${BRINDLE_PCH_HEADERS})
endfunction()

function(brindle_pch target)
  target_precompile_headers(${target} REUSE_FROM brindle_qtpch)
endfunction()

# Adds the sources of a sub-folder to an existing library target.
function(brindle_sources target)
  target_sources(${target} PRIVATE ${ARGN})
endfunction()

# brindle_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable, run headless. ctest runs it whole, split into
# GoogleTest shards by its number of test sources (one shard per four): a
# process per test case would start Qt, and for the statement tests the
# library, some 1,400 times, most of the test time on a small machine, while
# whole large programs would leave cores idle at the end of a parallel run.
# A failing shard prints GoogleTest's own list of the failed cases; run one
# case with `build/tests/<name> --gtest_filter=Suite.Case`. Each suite named
# after SEPARATE (a long walk; with its instances `Suite/...` when it is
# parameterised) runs as a ctest of its own, of that name, and in no shard.
function(brindle_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;SEPARATE" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test programs live apart from the program folder; they find our shared
  # libraries in it.
  set_target_properties(${name} PROPERTIES BUILD_WITH_INSTALL_RPATH OFF BUILD_RPATH "${BRINDLE_OUT}")
  target_link_libraries(${name} PRIVATE brindle_testmain ${T_LIBS})
  # All tests share the test main's precompiled header (the Qt Test folder
  # defines that would make it differ are pinned in tests/CMakeLists.txt).
  target_precompile_headers(${name} REUSE_FROM brindle_testmain)
  set(_tests ${T_SOURCES})
  list(FILTER _tests INCLUDE REGEX "_test\\.cpp$")
  list(LENGTH _tests _count)
  math(EXPR _shards "(${_count} + 3) / 4")
  if(_shards LESS 1)
    set(_shards 1)
  endif()
  set(_env "QT_QPA_PLATFORM=offscreen;BRINDLE_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;BRINDLE_OUT=${BRINDLE_OUT}")
  set(_args)
  if(T_SEPARATE)
    set(_apart)
    foreach(_suite ${T_SEPARATE})
      add_test(NAME ${_suite} COMMAND ${name} --gtest_filter=${_suite}.*:${_suite}/*)
      set_tests_properties(${_suite} PROPERTIES ENVIRONMENT "${_env}" COST ${_count})
      list(APPEND _apart "${_suite}.*" "${_suite}/*")
    endforeach()
    list(JOIN _apart ":" _apart)
    set(_args "--gtest_filter=-${_apart}")
  endif()
  # Without timings of an earlier run (a clean clone) ctest starts the costly
  # tests first by this estimate: the shards of large programs, which load more.
  if(_shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} ${_args})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" COST ${_count})
  else()
    math(EXPR _last "${_shards} - 1")
    foreach(_i RANGE ${_last})
      add_test(NAME ${name}/${_i} COMMAND ${name} ${_args})
      set_tests_properties(${name}/${_i} PROPERTIES
        ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i}" COST ${_count})
    endforeach()
  endif()
endfunction()
