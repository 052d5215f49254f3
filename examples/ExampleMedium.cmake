# Builds the example medium into <build>/example-medium with the builder that MakeShell and
# `zolcat mkcd` use, so it is the medium a user would burn: AutoRun.inf and autorun.sh at its
# root, the archives of examples/medium in GAMES/, UTIL/ and OTHER/, and the CD subdirectory
# ZOLIX/ with the launcher, the runtime (the shell with its libraries), the catalogue made from
# examples/catalogue.json by `zolcat build`, ZOLIX.wav and ZOLIX.jpg.
# Start it as a desktop does with: sh <build>/example-medium/autorun.sh (add "ita" for Italian).
set(ZOLIX_EXAMPLE_MEDIUM ${CMAKE_BINARY_DIR}/example-medium CACHE INTERNAL "")

# The launcher and the runtime are made in folders read after this one: lay the medium out once
# every folder has been read.
function(_zolix_example_medium)
  set(ex ${CMAKE_SOURCE_DIR}/examples)
  set(work ${CMAKE_BINARY_DIR}/example-catalogue)
  set(stamp ${CMAKE_BINARY_DIR}/CMakeFiles/example_medium.stamp)
  file(GLOB pictures CONFIGURE_DEPENDS ${ex}/pictures/*)
  file(GLOB_RECURSE archives CONFIGURE_DEPENDS ${ex}/medium/*)
  set(depends zolcat ZOLIX ZOLIXShell ${ex}/catalogue.json ${pictures} ${archives} ${ex}/media/ZOLIX.wav
              ${ex}/media/ZOLIX.jpg ${CMAKE_SOURCE_DIR}/examples/ExampleMedium.cmake)
  if(ZOLIX_HAVE_MEDIUM_RUNTIME)
    list(APPEND depends zolix_medium_runtime ${CMAKE_BINARY_DIR}/CMakeFiles/zolix_medium_runtime.stamp)
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZOLIX_EXAMPLE_MEDIUM}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${ZOLIX_EXAMPLE_MEDIUM}
    COMMAND $<TARGET_FILE:zolcat> build ${ex}/catalogue.json ${work}/example.zol
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ex}/medium ${ZOLIX_EXAMPLE_MEDIUM}
    COMMAND $<TARGET_FILE:zolcat> mkcd --catalogue ${work}/example.zol --dest ${ZOLIX_EXAMPLE_MEDIUM} --subdir "\\ZOLIX\\"
            --wav ${ex}/media/ZOLIX.wav --picture ${ex}/media/ZOLIX.jpg
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${depends}
    COMMENT "Building the example medium in ${ZOLIX_EXAMPLE_MEDIUM}"
    VERBATIM)
  add_custom_target(example_medium ALL DEPENDS ${stamp})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zolix_example_medium)
