# zen_add_subdirs(a b c): add each listed subdirectory that holds a CMakeLists.txt.
# Folders appear as the layers are built; listing them here keeps one place for the order.
function(zen_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# zen_add_gtest(NAME sources... LIBS libs...): one GoogleTest executable registered with CTest.
function(zen_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zen_warnings GTest::gtest GTest::gtest_main GTest::gmock)
  # Test names are the test's own words with the case's index, never a printed value.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
