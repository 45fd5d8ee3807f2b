# Starts the program where no display can be opened: it must refuse in one
# line on standard error and end with a failure code, not be ended by Qt.
#   cmake -DPROGRAM=<path of ZANEditor> -P ZANEditorNoDisplayCheck.cmake

set(failures 0)
# check(<what> <expected standard error> <cmake -E env arguments>...)
function(check what expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM ${ARGN} ${PROGRAM}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error TIMEOUT 60)
  set(problems)
  if(NOT result MATCHES "^[1-9][0-9]*$")
    list(APPEND problems "ended with \"${result}\" instead of a failure code")
  endif()
  if(NOT error STREQUAL "${expected}\n")
    list(APPEND problems "wrote to standard error:\n${error}\ninstead of:\n${expected}\n")
  endif()
  if(problems)
    message(SEND_ERROR "${what}: ${problems}")
  else()
    message(STATUS "${what}: refused with ${result}: ${error}")
  endif()
endfunction()

set(refusal "ZANEditor: no display to show windows on: ")
check("no display at all"
      "${refusal}DISPLAY and WAYLAND_DISPLAY are empty (without a desktop, run it under xvfb-run -a)")
check("a display name that names nothing" "${refusal}DISPLAY \":nonexistent\" is not the name of a display"
      DISPLAY=:nonexistent)
check("an X display without a server" "${refusal}no X server on \":4711\" accepts a connection (connection error 1)"
      DISPLAY=:4711)
check("X asked for by name" "${refusal}no X server on \":4711\" accepts a connection (connection error 1)"
      DISPLAY=:4711 QT_QPA_PLATFORM=xcb)
# A runtime folder of its own, where no compositor listens.
set(runtime ${CMAKE_CURRENT_BINARY_DIR}/ZANEditorNoDisplayCheck.runtime)
file(MAKE_DIRECTORY ${runtime})
check("a Wayland display without a compositor"
      "${refusal}no Wayland compositor answers on \"ondrel-no-compositor\""
      XDG_RUNTIME_DIR=${runtime} WAYLAND_DISPLAY=ondrel-no-compositor)
check("a Wayland display without its runtime folder"
      "${refusal}no Wayland compositor answers on \"ondrel-no-compositor\" (XDG_RUNTIME_DIR is not set)"
      --unset=XDG_RUNTIME_DIR WAYLAND_DISPLAY=ondrel-no-compositor)
check("neither"
      "${refusal}no X server on \":4711\" accepts a connection (connection error 1); no Wayland compositor answers on \"ondrel-no-compositor\""
      XDG_RUNTIME_DIR=${runtime} DISPLAY=:4711 WAYLAND_DISPLAY=ondrel-no-compositor)
