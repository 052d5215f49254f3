# Fills the medium runtime folder (run as `cmake -P` by the build, see MediumRuntime.cmake).
#
# In: OUT (the runtime folder), PROGRAMS (the shell and the launcher), LOADED (modules the shell
# loads itself when first needed), PLUGIN_DIR, PLUGINS (globs below PLUGIN_DIR), TRANSLATIONS
# (Qt's own .qm files), FONTS and FONT_LICENCE, STRIP (may be empty), OBJDUMP, STAMP (written
# last, the build's output).
#
# Out, below OUT:  the programs, qt.conf, lib/ (the loaded modules, and every library they, the
# programs and the plugins load that a Linux desktop may lack), plugins/<kind>/, translations/,
# fonts/ (with the fonts' licence), and MANIFEST.txt (what is there, with sizes). The libraries are found by file(GET_RUNTIME_DEPENDENCIES); what every desktop has
# (glibc, the C++ run-time, X11/xcb/Wayland client libraries, OpenGL/EGL, fontconfig,
# freetype, ...) stays the host's, because a copy of those would fight the host's drivers,
# daemons and data files.
#
# Resolving the libraries takes a while; it is skipped when the programs still ask for the same
# libraries and the plugins did not change, so relinking the shell costs one copy.

cmake_minimum_required(VERSION 3.25)

foreach(_var OUT PROGRAMS PLUGIN_DIR STAMP)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "MediumRuntimeStep: ${_var} not given")
  endif()
endforeach()
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "|" ";" PLUGINS "${PLUGINS}")
string(REPLACE "|" ";" TRANSLATIONS "${TRANSLATIONS}")
string(REPLACE "|" ";" LOADED "${LOADED}")
string(REPLACE "|" ";" FONTS "${FONTS}")

file(MAKE_DIRECTORY "${OUT}/lib" "${OUT}/plugins")

# The programs, stripped: debug information is of no use on a medium and doubles the shell.
set(_programs_here)
foreach(_program ${PROGRAMS})
  get_filename_component(_name "${_program}" NAME)
  set(_target "${OUT}/${_name}")
  set(_fresh "${OUT}/.${_name}.new")
  file(COPY_FILE "${_program}" "${_fresh}")
  if(STRIP)
    execute_process(COMMAND "${STRIP}" "${_fresh}" RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "MediumRuntimeStep: ${STRIP} ${_fresh} failed")
    endif()
  endif()
  # Exactly lib/ beside the program: the build may leave an empty entry in the run path, which
  # would let the loader search the working folder (the medium's own root).
  execute_process(COMMAND "${OBJDUMP}" -p "${_fresh}" OUTPUT_VARIABLE _dump RESULT_VARIABLE _rc)
  if(_rc EQUAL 0 AND _dump MATCHES "(RPATH|RUNPATH) +([^\n]*)")
    file(RPATH_SET FILE "${_fresh}" NEW_RPATH "$ORIGIN/lib")
  endif()
  file(COPY_FILE "${_fresh}" "${_target}" ONLY_IF_DIFFERENT)
  file(REMOVE "${_fresh}")
  file(CHMOD "${_target}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  list(APPEND _programs_here "${_target}")
endforeach()

file(WRITE "${OUT}/qt.conf.new" "[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n")
file(COPY_FILE "${OUT}/qt.conf.new" "${OUT}/qt.conf" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}/qt.conf.new")

set(_plugins)
foreach(_glob ${PLUGINS})
  file(GLOB _found RELATIVE "${PLUGIN_DIR}" "${PLUGIN_DIR}/${_glob}")
  list(APPEND _plugins ${_found})
endforeach()
list(REMOVE_DUPLICATES _plugins)
list(SORT _plugins)

# What decides the libraries: the names the programs ask for, and the plugins (by size and time).
file(SHA256 "${CMAKE_CURRENT_LIST_FILE}" _self)
set(_key "${_self}\n")
foreach(_program ${_programs_here})
  execute_process(COMMAND "${OBJDUMP}" -p "${_program}" OUTPUT_VARIABLE _dump RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "MediumRuntimeStep: ${OBJDUMP} -p ${_program} failed")
  endif()
  string(REGEX MATCHALL "NEEDED +[^\n]+" _needed "${_dump}")
  string(APPEND _key "${_program}: ${_needed}\n")
endforeach()
foreach(_module ${LOADED})
  file(SIZE "${_module}" _size)
  file(TIMESTAMP "${_module}" _time "%s" UTC)
  string(APPEND _key "${_module} ${_size} ${_time}\n")
endforeach()
foreach(_plugin ${_plugins})
  file(SIZE "${PLUGIN_DIR}/${_plugin}" _size)
  file(TIMESTAMP "${PLUGIN_DIR}/${_plugin}" _time "%s" UTC)
  string(APPEND _key "${_plugin} ${_size} ${_time}\n")
endforeach()
set(_old_key "")
if(EXISTS "${STAMP}.key")
  file(READ "${STAMP}.key" _old_key)
endif()

if(NOT _key STREQUAL _old_key)
  set(_modules ${LOADED})
  foreach(_plugin ${_plugins})
    list(APPEND _modules "${PLUGIN_DIR}/${_plugin}")
  endforeach()
  # Kept the host's: these are on every desktop, and must match its X server or compositor,
  # graphics drivers, sound server, fonts and session bus. The xcb extension and xcb-util
  # libraries the platform plugin needs (render, xkb, randr, icccm, image, keysyms, ...) travel
  # along, as many desktops lack them; those the graphics drivers share stay the host's.
  set(_host
    "/ld-linux[^/]*$" "/ld64\\.so" "/libc\\.so" "/libm\\.so" "/libmvec\\.so" "/libdl\\.so" "/libpthread\\.so"
    "/librt\\.so" "/libresolv\\.so" "/libutil\\.so" "/libnsl\\.so" "/libanl\\.so" "/libcrypt\\.so"
    "/libstdc\\+\\+\\.so" "/libgcc_s\\.so"
    "/libX[^/]*$" "/libxcb\\.so" "/libxcb-(dri2|dri3|glx|present|shm|sync|xfixes)\\.so"
    "/libxkbcommon\\.so" "/libwayland-[^/]*$" "/libSM\\.so" "/libICE\\.so"
    "/libGL[^/]*$" "/libEGL[^/]*$" "/libOpenGL[^/]*$" "/libGLES[^/]*$" "/libdrm[^/]*$" "/libgbm\\.so" "/libvulkan\\.so"
    "/libfontconfig\\.so" "/libfreetype\\.so" "/libharfbuzz\\.so" "/libexpat\\.so" "/libz\\.so"
    "/libglib-2\\.0\\.so" "/libgobject-2\\.0\\.so" "/libgio-2\\.0\\.so" "/libgmodule-2\\.0\\.so" "/libgthread-2\\.0\\.so"
    "/libdbus-1\\.so" "/libsystemd\\.so" "/libudev\\.so" "/libgudev[^/]*$"
    "/libasound\\.so" "/libpulse[^/]*$" "/libgst[^/]*$")
  file(GET_RUNTIME_DEPENDENCIES
    # The build's own programs: the copies here would find last time's lib/ through their run path.
    EXECUTABLES ${PROGRAMS}
    MODULES ${_modules}
    RESOLVED_DEPENDENCIES_VAR _libraries
    UNRESOLVED_DEPENDENCIES_VAR _unresolved
    POST_EXCLUDE_REGEXES ${_host})
  if(_unresolved)
    message(WARNING "Medium runtime: not found on this PC, so not on the media: ${_unresolved}")
  endif()

  # Start from nothing, so a library or plugin no longer needed does not stay behind.
  file(REMOVE_RECURSE "${OUT}/lib" "${OUT}/plugins")
  file(MAKE_DIRECTORY "${OUT}/lib" "${OUT}/plugins")
  foreach(_library ${_libraries})
    get_filename_component(_name "${_library}" NAME)
    # By the name the programs ask for; a link is read through, since media lose links.
    file(COPY_FILE "${_library}" "${OUT}/lib/${_name}")
  endforeach()
  # The loaded modules find the rest of lib/ beside them.
  foreach(_module ${LOADED})
    get_filename_component(_name "${_module}" NAME)
    file(COPY_FILE "${_module}" "${OUT}/lib/${_name}")
    if(STRIP)
      execute_process(COMMAND "${STRIP}" "${OUT}/lib/${_name}")
    endif()
    execute_process(COMMAND "${OBJDUMP}" -p "${OUT}/lib/${_name}" OUTPUT_VARIABLE _dump)
    if(_dump MATCHES "(RPATH|RUNPATH) +([^\n]*)")
      file(RPATH_SET FILE "${OUT}/lib/${_name}" NEW_RPATH "$ORIGIN")
    endif()
  endforeach()
  foreach(_plugin ${_plugins})
    get_filename_component(_kind "${_plugin}" DIRECTORY)
    file(MAKE_DIRECTORY "${OUT}/plugins/${_kind}")
    file(COPY_FILE "${PLUGIN_DIR}/${_plugin}" "${OUT}/plugins/${_plugin}")
  endforeach()
  # The newest glibc and C++ run-time versions anything here asks for: what the PC must have.
  set(_needs "")
  file(GLOB_RECURSE _elves "${OUT}/lib/*" "${OUT}/plugins/*")
  foreach(_file ${_programs_here} ${_elves})
    execute_process(COMMAND "${OBJDUMP}" -T "${_file}" OUTPUT_VARIABLE _symbols ERROR_QUIET)
    string(REGEX MATCHALL "GLIBC(XX)?_[0-9.]+" _versions "${_symbols}")
    list(APPEND _needs ${_versions})
  endforeach()
  list(REMOVE_DUPLICATES _needs)
  set(_glibc "")
  set(_glibcxx "")
  foreach(_version ${_needs})
    if(_version MATCHES "^GLIBC_([0-9.]+)$" AND CMAKE_MATCH_1 VERSION_GREATER _glibc)
      set(_glibc "${CMAKE_MATCH_1}")
    elseif(_version MATCHES "^GLIBCXX_([0-9.]+)$" AND CMAKE_MATCH_1 VERSION_GREATER _glibcxx)
      set(_glibcxx "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${STAMP}.needs" "needs glibc ${_glibc} and libstdc++ GLIBCXX_${_glibcxx} on the PC")
  file(WRITE "${STAMP}.key" "${_key}")
endif()
set(_needs_line "")
if(EXISTS "${STAMP}.needs")
  file(READ "${STAMP}.needs" _needs_line)
endif()

file(REMOVE_RECURSE "${OUT}/translations")
if(TRANSLATIONS)
  file(MAKE_DIRECTORY "${OUT}/translations")
  foreach(_qm ${TRANSLATIONS})
    if(EXISTS "${_qm}")
      file(COPY "${_qm}" DESTINATION "${OUT}/translations")
    endif()
  endforeach()
endif()

file(REMOVE_RECURSE "${OUT}/fonts")
if(FONTS)
  file(MAKE_DIRECTORY "${OUT}/fonts")
  foreach(_font ${FONTS})
    file(COPY "${_font}" DESTINATION "${OUT}/fonts")
  endforeach()
  if(FONT_LICENCE)
    file(COPY_FILE "${FONT_LICENCE}" "${OUT}/fonts/LICENSE-LiberationSans.txt")
  endif()
endif()

# The manifest: what the medium gets, and how big it is.
file(GLOB_RECURSE _files RELATIVE "${OUT}" "${OUT}/*")
list(REMOVE_ITEM _files MANIFEST.txt)
list(SORT _files)
set(_total 0)
set(_manifest "")
foreach(_file ${_files})
  file(SIZE "${OUT}/${_file}" _size)
  math(EXPR _total "${_total} + ${_size}")
  string(APPEND _manifest "${_size} ${_file}\n")
endforeach()
file(WRITE "${OUT}/MANIFEST.txt.new"
     "# ZOLIX medium runtime: bytes and file, ${_total} bytes in all; ${_needs_line}\n${_manifest}")
file(COPY_FILE "${OUT}/MANIFEST.txt.new" "${OUT}/MANIFEST.txt" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}/MANIFEST.txt.new")
file(TOUCH "${STAMP}")
