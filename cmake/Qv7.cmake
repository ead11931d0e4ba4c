# Shared build rules: compile flags, test executables and sub-folders.

function(qv7_set_compile_options)
  # Renders must be bit-reproducible: no contraction of a*b+c, no fast-math.
  add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)
  if(QV7_SANITIZE)
    add_compile_options(-fsanitize=${QV7_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${QV7_SANITIZE})
  endif()
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(qv7_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# qv7_tests(NAME <exe> LIBS <targets...> [SOURCES <files...>] [THREADED] [SERIAL])
# Builds every *_test.cpp of the current folder into one GoogleTest executable.
# THREADED marks it for the ThreadSanitizer run (label "threaded"); SERIAL runs its tests alone, for
# tests that measure real-time pace.
function(qv7_tests)
  cmake_parse_arguments(T "THREADED;SERIAL" "NAME" "LIBS;SOURCES" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT test_sources AND NOT T_SOURCES)
    return()
  endif()
  add_executable(${T_NAME} ${test_sources} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels unit)
  if(T_THREADED)
    set(labels threaded)
    set_property(GLOBAL APPEND PROPERTY QV7_THREADED_TESTS ${T_NAME})
  endif()
  set(serial FALSE)
  if(T_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL ${serial})
endfunction()
