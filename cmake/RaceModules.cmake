# One static library per module folder: every .cpp directly in the folder.
# race_module(<target> DEPS <libs...> [SYSTEM_INCLUDES <dirs...>])
function(race_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_INCLUDES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  if(ARG_SYSTEM_INCLUDES)
    target_include_directories(${target} SYSTEM ${scope} ${ARG_SYSTEM_INCLUDES})
  endif()
  if(ARG_DEPS)
    target_link_libraries(${target} ${scope} ${ARG_DEPS})
  endif()
  if(sources)
    race_warnings(${target})
  endif()
endfunction()

function(race_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(RACE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 reports these falsely inside the standard library at -O3 (string concatenation,
    # vector inserts); they stay visible as warnings.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow)
    endif()
  endif()
endfunction()

# One GoogleTest executable per test folder: every .cpp directly in it.
# race_test_suite(<name> DEPS <libs...>)
function(race_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  race_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # Two properties: a list value would be split apart by the test discovery.
    # A hung test fails on its own instead of holding up the whole run.
    PROPERTIES TIMEOUT 300
               ENVIRONMENT "RACE_ASSETS=${RACE_ASSETS_DIR}"
               ENVIRONMENT_MODIFICATION "RACE_GENERATED_ASSETS=set:${RACE_GENERATED_ASSETS_DIR}")
endfunction()

if(RACE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds every direct child folder that has a CMakeLists.txt, so modules join the build by existing.
function(race_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
