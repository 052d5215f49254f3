# Builds the example medium into <build>/example-medium: AutoRun.inf and autorun.sh at its
# root, the catalogue made from
# examples/catalogue.json by `zolcat build`, the archives in GAMES/, UTIL/ and OTHER/,
# and the shell folder ZOLIX/ holding the shell, the launcher, the catalogue, ZOLIX.wav and
# ZOLIX.jpg.
# Start the menu with <build>/example-medium/ZOLIX/ZOLIXShell (add "ita" for Italian).
set(ZOLIX_EXAMPLE_MEDIUM ${CMAKE_BINARY_DIR}/example-medium CACHE INTERNAL "")
set(_zolix_ex ${CMAKE_SOURCE_DIR}/examples)
set(_zolix_ex_shell ${ZOLIX_EXAMPLE_MEDIUM}/ZOLIX)

file(GLOB _zolix_ex_pictures CONFIGURE_DEPENDS ${_zolix_ex}/pictures/*)
file(GLOB_RECURSE _zolix_ex_archives CONFIGURE_DEPENDS ${_zolix_ex}/medium/*)

add_custom_command(
  OUTPUT ${_zolix_ex_shell}/example.zol
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_zolix_ex_shell}
  COMMAND $<TARGET_FILE:zolcat> build ${_zolix_ex}/catalogue.json ${_zolix_ex_shell}/example.zol
  DEPENDS zolcat ${_zolix_ex}/catalogue.json ${_zolix_ex_pictures}
  COMMENT "Building the example medium's catalogue"
  VERBATIM)

add_custom_target(example_medium ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${_zolix_ex}/medium ${ZOLIX_EXAMPLE_MEDIUM}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_zolix_ex}/media/ZOLIX.wav ${_zolix_ex}/media/ZOLIX.jpg
          $<TARGET_FILE:ZOLIXShell> ${_zolix_ex_shell}
  DEPENDS ${_zolix_ex_shell}/example.zol ${_zolix_ex_archives} ${_zolix_ex}/media/ZOLIX.wav
          ${_zolix_ex}/media/ZOLIX.jpg
  COMMENT "Laying out the example medium in ${ZOLIX_EXAMPLE_MEDIUM}"
  VERBATIM)
add_dependencies(example_medium ZOLIXShell)

# The launcher lives in a folder that is added after this one: put it beside the shell once
# every folder has been read.
function(_zolix_example_medium_launcher)
  add_custom_target(example_medium_launcher ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:ZOLIX> ${ZOLIX_EXAMPLE_MEDIUM}/ZOLIX
    COMMENT "Adding the launcher to the example medium"
    VERBATIM)
  add_dependencies(example_medium_launcher example_medium ZOLIX)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zolix_example_medium_launcher)
