# Copies the player's script, its parts, its code and its licences; nothing
# when the npm package is not installed (the player then reports its files
# missing).
if(NOT EXISTS "${FROM}/ruffle.js")
  message(STATUS "The movie player's files are not installed (${FROM}): run tools/install-deps.sh")
  return()
endif()
file(GLOB files "${FROM}/ruffle.js" "${FROM}/core.ruffle.*.js" "${FROM}/*.wasm" "${FROM}/LICENSE*")
list(FILTER files EXCLUDE REGEX "\\.map$")
file(MAKE_DIRECTORY "${TO}")
foreach(file IN LISTS files)
  file(COPY "${file}" DESTINATION "${TO}")
endforeach()
