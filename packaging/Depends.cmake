# Read by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends, from the four programs only.
#
# The medium runtime in lib/zolix/runtime is cargo for media (a second Qt with ICU, cups,
# krb5, gnutls and the rest a PC without Qt lacks): the host never runs it, so what it links
# is no dependency of the package. Scanning every ELF file, as CPACK_DEBIAN_PACKAGE_SHLIBDEPS
# does, made those libraries' Debian packages dependencies too (86 of 95). Here dpkg-shlibdeps
# reads only the programs.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(_zolix_tmp "${CPACK_TOPLEVEL_DIRECTORY}/zolix-shlibdeps")
file(REMOVE_RECURSE "${_zolix_tmp}")
# dpkg-shlibdeps wants the control file of a source package where it runs.
file(WRITE "${_zolix_tmp}/debian/control" "Source: zolix\n\nPackage: zolix\nArchitecture: any\n")
set(_zolix_args)
foreach(_program ${CPACK_ZOLIX_PROGRAMS})
  if(NOT EXISTS "${_program}")
    message(FATAL_ERROR "${_program} is not built: build the programs before cpack")
  endif()
  list(APPEND _zolix_args "-e${_program}")
endforeach()
execute_process(COMMAND dpkg-shlibdeps -O ${_zolix_args}
                WORKING_DIRECTORY "${_zolix_tmp}"
                OUTPUT_VARIABLE _zolix_out ERROR_VARIABLE _zolix_err RESULT_VARIABLE _zolix_rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _zolix_rc EQUAL 0 OR NOT _zolix_out MATCHES "shlibs:Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${_zolix_rc}): ${_zolix_err}")
endif()
string(REGEX REPLACE ".*shlibs:Depends=([^\n]*).*" "\\1" _zolix_depends "${_zolix_out}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_zolix_depends}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
file(REMOVE_RECURSE "${_zolix_tmp}")
