# The medium runtime: ${ZOLIX_BIN_DIR}/runtime, the shell and the launcher with every library and
# Qt plugin they need that a Linux desktop may lack. The editor and `zolcat mkcd` copy this
# folder into each medium they build, so the menu starts on PCs that have no Qt. Made by
# cmake/MediumRuntimeStep.cmake whenever the shell or the launcher is rebuilt.

option(ZOLIX_MEDIUM_RUNTIME "Build the runtime that media carry (Linux)" ON)

# The folder's name (ZOLIX_RUNTIME_FOLDER) is set at the top, beside the programs' names.
set(ZOLIX_RUNTIME_DIR "${ZOLIX_BIN_DIR}/${ZOLIX_RUNTIME_FOLDER}")

if(ZOLIX_MEDIUM_RUNTIME AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(_zolix_plugin_dir "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
  # Which plugins go along; their libraries are found by the step. The platforms: X11, Wayland
  # and offscreen (for scripted runs); then what the shell uses: pictures, sound, printing, and
  # the input methods and window decorations of the desktops. The FFmpeg media back end stays
  # home: it would bring a whole codec collection, where GStreamer is the desktop's own. Of the
  # image formats only those the shell reads (its pictures are BMP, GIF or JPEG; BMP and PNG are
  # built into Qt): the others would bring TIFF, WebP and MNG with their own libraries.
  set(_zolix_plugins
    "platforms/libqxcb.so" "platforms/libqwayland-*.so" "platforms/libqoffscreen.so"
    "xcbglintegrations/*.so" "wayland-shell-integration/*.so" "wayland-decoration-client/*.so"
    "wayland-graphics-integration-client/*.so" "platforminputcontexts/*.so"
    "imageformats/libqgif.so" "imageformats/libqjpeg.so" "multimedia/libgstreamermediaplugin.so"
    "printsupport/*.so")
  foreach(_kind platforms/libqxcb.so platforms/libqwayland-generic.so platforms/libqoffscreen.so)
    if(NOT EXISTS "${_zolix_plugin_dir}/${_kind}")
      message(WARNING "Medium runtime: ${_zolix_plugin_dir}/${_kind} is missing (install qt6-wayland "
                      "and qt6-base-dev); media will lack it")
    endif()
  endforeach()
  set(_zolix_qms)
  foreach(_lang it)
    list(APPEND _zolix_qms "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_${_lang}.qm")
  endforeach()

  set(_zolix_strip "")
  if(CMAKE_STRIP)
    set(_zolix_strip "${CMAKE_STRIP}")
  endif()
  set(_zolix_objdump "${CMAKE_OBJDUMP}")
  if(NOT _zolix_objdump)
    find_program(_zolix_objdump objdump REQUIRED)
  endif()

  # A sans font with Arial's metrics, for PCs that have none (the shell asks for Arial and
  # loads these when the PC would give it a wider face): Debian's fonts-liberation2, with its
  # licence.
  set(_zolix_font_dir "/usr/share/fonts/truetype/liberation2")
  set(_zolix_fonts "${_zolix_font_dir}/LiberationSans-Regular.ttf" "${_zolix_font_dir}/LiberationSans-Bold.ttf")
  set(_zolix_font_licence "/usr/share/doc/fonts-liberation2/copyright")
  foreach(_font ${_zolix_fonts} ${_zolix_font_licence})
    if(NOT EXISTS "${_font}")
      message(FATAL_ERROR "Medium runtime: ${_font} is missing (install fonts-liberation2)")
    endif()
  endforeach()
  string(REPLACE ";" "|" _zolix_font_arg "${_zolix_fonts}")
  string(REPLACE ";" "|" _zolix_plugin_arg "${_zolix_plugins}")
  string(REPLACE ";" "|" _zolix_qm_arg "${_zolix_qms}")
  set(_zolix_stamp "${CMAKE_BINARY_DIR}/CMakeFiles/zolix_medium_runtime.stamp")
  add_custom_command(
    OUTPUT "${_zolix_stamp}"
    COMMAND "${CMAKE_COMMAND}"
      "-DOUT=${ZOLIX_RUNTIME_DIR}"
      "-DPROGRAMS=$<TARGET_FILE:ZOLIXShell>|$<TARGET_FILE:ZOLIX>"
      "-DLOADED=$<TARGET_FILE:zolix_sound>"
      "-DFONTS=${_zolix_font_arg}"
      "-DFONT_LICENCE=${_zolix_font_licence}"
      "-DPLUGIN_DIR=${_zolix_plugin_dir}"
      "-DPLUGINS=${_zolix_plugin_arg}"
      "-DTRANSLATIONS=${_zolix_qm_arg}"
      "-DSTRIP=${_zolix_strip}"
      "-DOBJDUMP=${_zolix_objdump}"
      "-DSTAMP=${_zolix_stamp}"
      -P "${CMAKE_SOURCE_DIR}/cmake/MediumRuntimeStep.cmake"
    DEPENDS ZOLIXShell ZOLIX zolix_sound ${_zolix_fonts} "${CMAKE_SOURCE_DIR}/cmake/MediumRuntimeStep.cmake"
    COMMENT "Medium runtime in ${ZOLIX_RUNTIME_DIR}"
    VERBATIM)
  add_custom_target(zolix_medium_runtime ALL DEPENDS "${_zolix_stamp}")
  set(ZOLIX_HAVE_MEDIUM_RUNTIME ON)
else()
  set(ZOLIX_HAVE_MEDIUM_RUNTIME OFF)
endif()
