# Project helpers: every deliverable is declared by one ondrel_library() call.
#
#   ondrel_library(<name> DIR <folder>... [DEPS <targets>...] [LIBS <system libs>...]
#                  [TEST_DEPS <targets>...] [TEST_SHARDS <count>] [PLUGIN])
#
# Sources are the *.cpp files of each <folder> (a deliverable may span several,
# as the editor core does); tests are <folder>/tests/*.cpp, built
# into one GoogleTest program <name>Tests that ctest runs in TEST_SHARDS parts
# (ondrel_gtest_shards).
# DEPS are the only other deliverables the library may link against. A PLUGIN is
# a module placed in the application folder (bin/) for the loader to find.

set(ONDREL_WARNINGS -Wall -Wextra -Wformat=2 -Wformat-security -Wnon-virtual-dtor
    -Wno-unused-parameter)

# ThreadSanitizer build, apart from the ASan/UBSan one (the two cannot be
# combined): `ONDREL_TSAN=1 ./test.sh` builds it into build/tsan and runs the
# tests of the libraries whose objects worker threads share.
option(ONDREL_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

# The checks on a virtual X display run under this command, each on a display
# of its own that the X server chooses and locks itself, so they run side by
# side (xvfb-run -a, started twice at one moment, picks one number twice).
find_program(ONDREL_XVFB Xvfb)
if(ONDREL_XVFB)
  set(ONDREL_XVFB_RUN ${PROJECT_SOURCE_DIR}/tools/testing/OndrelXvfbRun.sh)
else()
  set(ONDREL_XVFB_RUN "")
endif()
# The checks that drive the whole editor program wait for what it shows with
# time limits of their own; more than two of them at once on a busy machine
# miss them, so they take turns two by two: each holds one of two locks, given
# out in turn (ondrel_program_check_lock), beside everything else.
set(ONDREL_PROGRAM_CHECK_LOCKS ondrel-program-check-1 ondrel-program-check-2)
function(ondrel_program_check_lock test)
  get_property(turn GLOBAL PROPERTY ONDREL_PROGRAM_CHECK_TURN)
  if(NOT turn)
    set(turn 0)
  endif()
  list(GET ONDREL_PROGRAM_CHECK_LOCKS ${turn} lock)
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK ${lock})
  math(EXPR turn "(${turn} + 1) % 2")
  set_property(GLOBAL PROPERTY ONDREL_PROGRAM_CHECK_TURN ${turn})
endfunction()

#   ondrel_apply_flags(<target> [TEST])
# A TEST program is compiled without optimisation under the sanitizers: its
# code is thin and runs briefly, and optimising the expanded test macros
# costs about as much compile time as everything else together. The
# libraries it tests keep -O1.
function(ondrel_apply_flags target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${ONDREL_WARNINGS})
  if(ONDREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ONDREL_SANITIZE)
    if(ARG_TEST)
      set(level -O0)
    else()
      set(level -O1)
    endif()
    # A float cast out of its type's range is not among the compiler's
    # "undefined" checks: named apart, so that such a cast fails the test.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
                           -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined,float-cast-overflow ${level})
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    # The options a run needs, in the program itself: ctest alone runs it as
    # test.sh does.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/testing/OndrelSanitizerOptions.cpp)
    endif()
    if(ARG_TEST)
      # ctest runs the program through this, which symbolizes stacks only for a failure.
      set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
                            ${PROJECT_SOURCE_DIR}/tools/testing/OndrelTestRun.sh)
    endif()
  endif()
  if(ONDREL_SANITIZE_THREAD)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer -O1)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

#   ondrel_gtest_shards(<program> SHARDS <count> LABELS <label>... [TIMEOUT <seconds>])
# Adds the GoogleTest program's cases to ctest as <count> tests <program>.<i>,
# each running every <count>-th case in one process (GoogleTest's sharding).
# Starting a sanitized program costs about half a second, far more than most
# cases take, so the cases share processes; a failure's output names its case.
# Size the count so that no part runs much longer than ten seconds alone.
# TIMEOUT, for each part, defaults to 300.
function(ondrel_gtest_shards program)
  cmake_parse_arguments(ARG "" "SHARDS;TIMEOUT" "LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE 0 ${last})
    add_test(NAME ${program}.${shard} COMMAND ${program})
    set_tests_properties(${program}.${shard} PROPERTIES
                         LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

#   ondrel_unity_test_sources(<target> <sources variable>)
# A test program's files are compiled a few at a time (ONDREL_UNITY_BATCH to
# one compiler run): most of a test file's compile time goes to the headers
# it shares with its neighbours. The variable is replaced by the made files
# and the files left to compile alone: those that declare something for the
# whole program (an extern symbol, a class declared ahead, a specialisation,
# a macro, the program's own operator new), which the namespace each file is
# given would hide.
option(ONDREL_UNITY_TESTS "Compile the test programs' files a few at a time" ON)
set(ONDREL_UNITY_BATCH 8)
function(ondrel_unity_test_sources target sources_var)
  if(NOT ONDREL_UNITY_TESTS)
    return()
  endif()
  set(alone)
  set(grouped)
  foreach(source IN LISTS ${sources_var})
    file(STRINGS ${source} global_lines REGEX
         "^(extern |template <>|namespace std|class [A-Za-z0-9_]+;$|struct [A-Za-z0-9_]+;$|#define |void\\*? operator (new|delete))")
    if(global_lines)
      list(APPEND alone ${source})
    else()
      list(APPEND grouped ${source})
    endif()
  endforeach()
  set(made)
  set(batch)
  set(index 0)
  list(LENGTH grouped count)
  foreach(source IN LISTS grouped)
    list(APPEND batch ${source})
    list(LENGTH batch size)
    math(EXPR index "${index} + 1")
    if(size EQUAL ONDREL_UNITY_BATCH OR index EQUAL count)
      list(LENGTH made number)
      set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}Unity/${target}${number}.cpp)
      string(REPLACE ";" "|" joined "${batch}")
      add_custom_command(OUTPUT ${output}
                         COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DSOURCES=${joined}
                                 -P ${PROJECT_SOURCE_DIR}/cmake/OndrelUnity.cmake
                         DEPENDS ${batch} ${PROJECT_SOURCE_DIR}/cmake/OndrelUnity.cmake VERBATIM)
      list(APPEND made ${output})
      set(batch)
    endif()
  endforeach()
  set(${sources_var} ${made} ${alone} PARENT_SCOPE)
endfunction()

function(ondrel_library name)
  cmake_parse_arguments(ARG "PLUGIN" "TEST_SHARDS" "DIR;DEPS;LIBS;TEST_DEPS;TEST_LIBS" ${ARGN})
  if(NOT ARG_DIR)
    file(RELATIVE_PATH ARG_DIR ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  set(headers)
  set(test_sources)
  foreach(folder IN LISTS ARG_DIR)
    set(dir ${PROJECT_SOURCE_DIR}/${folder})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    file(GLOB folder_headers CONFIGURE_DEPENDS ${dir}/*.h)
    file(GLOB folder_tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
    list(APPEND sources ${folder_sources})
    list(APPEND headers ${folder_headers})
    list(APPEND test_sources ${folder_tests})
  endforeach()
  if(NOT sources)
    message(STATUS "${name}: no sources yet, not built")
    return()
  endif()
  set(tested ${name})
  if(ARG_PLUGIN)
    # A module cannot be linked into a test program: the sources are compiled
    # once into objects that both the module and its tests take.
    set(tested ${name}Objects)
    add_library(${tested} OBJECT ${sources} ${headers})
    set_target_properties(${tested} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${tested} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${tested} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_LIBS})
    ondrel_apply_flags(${tested})
    add_library(${name} MODULE $<TARGET_OBJECTS:${tested}>)
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
                          ${CMAKE_BINARY_DIR}/bin)
  else()
    add_library(${name} SHARED ${sources} ${headers})
  endif()
  # Headers are included by their path from the top of the tree
  # ("MJUTIL/MJString.h"); what a library may use is fixed by what it links.
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_LIBS})
  # Every symbol must come from a declared dependency. Every declared
  # dependency is loaded with the library, in every build (the compiler links
  # --as-needed only without the sanitizers): a library may be needed for what
  # it does when loaded (MJAUtilUI hands the message boxes to the window
  # system), and the check of what the readers load reads these entries.
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--no-as-needed)
  ondrel_apply_flags(${name})

  if(ONDREL_TESTS)
    if(test_sources)
      ondrel_unity_test_sources(${name}Tests test_sources)
      add_executable(${name}Tests ${test_sources})
      target_link_libraries(${name}Tests PRIVATE ${tested} ${ARG_TEST_DEPS} ${ARG_TEST_LIBS}
                            GTest::gtest GTest::gmock OndrelTestMain)
      ondrel_apply_flags(${name}Tests TEST)
      if(ONDREL_UNITY_TESTS)
        # A fixture in a file's own namespace may hold one of its anonymous
        # helpers, which the compiler flags in any file included by another.
        target_compile_options(${name}Tests PRIVATE -Wno-subobject-linkage)
      endif()
      if(NOT ARG_TEST_SHARDS)
        set(ARG_TEST_SHARDS 1)
      endif()
      ondrel_gtest_shards(${name}Tests SHARDS ${ARG_TEST_SHARDS} LABELS ${name})
    endif()
  endif()
endfunction()

#   ondrel_benchmark(<name> SOURCES <files>... DEPS <targets>...)
function(ondrel_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  ondrel_apply_flags(${name})
endfunction()

#   ondrel_embed_file(<target> <file> <symbol>)
# Compiles the file's bytes into the target, declared where they are used as
#   extern const unsigned char <symbol>[];  extern const std::size_t <symbol>Size;
# A change of the file rebuilds them.
function(ondrel_embed_file target file symbol)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(OUTPUT ${source}
                     COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DSYMBOL=${symbol}
                             -P ${PROJECT_SOURCE_DIR}/cmake/OndrelEmbed.cmake
                     DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/OndrelEmbed.cmake VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()

#   ondrel_xvfb_check(<name> LABELS <label>... [TIMEOUT <seconds>] [NEEDS <program>...]
#                     [SUPPRESSIONS <file>] [ENVIRONMENT <var=value>...] [RUN_SERIAL]
#                     SOURCE <file> [LINK <target>...] | COMMAND <program> [<arg>...])
# A check on a virtual X display. With SOURCE, a test program of that file
# linked with the targets, the GUI test support and GoogleTest; with COMMAND,
# that command (a script driving the program). It runs on a 1024 x 768 virtual
# display of its own (ONDREL_XVFB_RUN), with the xcb platform and the
# leak suppressions given (by default the desktop checks'); a COMMAND check
# takes one of the program checks' locks. It is added only
# when Xvfb and every program of NEEDS (found as ONDREL_<PROGRAM>) are
# installed. TIMEOUT defaults to 120.
function(ondrel_xvfb_check name)
  cmake_parse_arguments(ARG "RUN_SERIAL" "TIMEOUT;SOURCE;SUPPRESSIONS"
                        "LABELS;NEEDS;ENVIRONMENT;LINK;COMMAND" ${ARGN})
  if(ARG_SOURCE)
    find_package(Qt6 COMPONENTS Gui REQUIRED)
    add_executable(${name} ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} MJAPlatformGuiTestSupport Qt6::Gui
                          GTest::gtest OndrelTestMain)
    ondrel_apply_flags(${name} TEST)
    set(command $<TARGET_FILE:${name}>)
  else()
    set(command ${ARG_COMMAND})
  endif()
  if(NOT ONDREL_XVFB_RUN)
    return()
  endif()
  foreach(program IN LISTS ARG_NEEDS)
    string(TOUPPER ${program} variable)
    find_program(ONDREL_${variable} ${program})
    if(NOT ONDREL_${variable})
      return()
    endif()
  endforeach()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_SUPPRESSIONS)
    set(ARG_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/platform/gui/xvfb/MJDesktopCheck.supp)
  endif()
  add_test(NAME ${name} COMMAND ${ONDREL_XVFB_RUN} ${command})
  set(environment QT_QPA_PLATFORM=xcb ${ARG_ENVIRONMENT}
                  LSAN_OPTIONS=suppressions=${ARG_SUPPRESSIONS})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                       TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
  if(ARG_COMMAND)
    ondrel_program_check_lock(${name})
  endif()
  if(ARG_RUN_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
