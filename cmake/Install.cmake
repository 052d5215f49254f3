# Install rules (`cmake --install <build> [--prefix P]`) and, through packaging/Packaging.cmake,
# the Debian package (`cpack -G DEB` in the build folder). Nothing here adds to the normal build.
#
# Layout on Linux, below the prefix (/usr for the package):
#   lib/zolix/ZOLIXMaker, ZOLIXShell, ZOLIX, zolcat, libzolix_sound.so
#       One folder for all four programs: the editor's "Create CD-R Shell" and `zolcat mkcd`
#       copy the shell and the launcher from the folder of the running program.
#   lib/zolix/runtime/
#       The medium runtime (cmake/MediumRuntime.cmake): the shell and the launcher with the
#       libraries and Qt plugins a PC without Qt lacks. Copied into every medium, so an installed
#       editor builds the same media as the build tree.
#   lib/zolix/ZOLIXMaker.html -> ../../share/zolix/ZOLIXMaker.html
#   lib/zolix/screenshots     -> ../../share/zolix/screenshots
#       The editor opens its manual beside itself; the manual and its pictures are
#       architecture-independent data, so they live in share/zolix and are linked in.
#   bin/ZOLIXMaker -> ../lib/zolix/ZOLIXMaker,  bin/zolcat -> ../lib/zolix/zolcat
#       Qt takes a program's folder from the resolved executable, so started through these
#       links the programs still find their companions in lib/zolix. The shell and the launcher
#       get no link: they only work from a medium folder that holds a catalogue.
#   share/applications/zolixmaker.desktop, share/mime/packages/zolix-catalogue.xml,
#   share/metainfo/example.tarvo.zolixmaker.metainfo.xml,
#   share/icons/hicolor/<size>/{apps,mimetypes}/  desktop entry, .zol file type, icons
#   share/man/man1/ZOLIXMaker.1.gz, zolcat.1.gz, share/doc/zolix/copyright, changelog.gz
# Translations are compiled into the programs. On other systems everything goes into bin, one
# folder as in the build tree.

include(GNUInstallDirs)

set(_zolix_programs)
foreach(_target ZOLIXMaker ZOLIXShell ZOLIX zolcat)
  list(APPEND _zolix_programs ${_target})
endforeach()

if(NOT UNIX OR APPLE)
  install(TARGETS ${_zolix_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Windows plays its music through the system: there is no sound module.
  if(TARGET zolix_sound)
    install(TARGETS zolix_sound LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/docs/ZOLIXMaker.html DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screenshots DESTINATION ${CMAKE_INSTALL_BINDIR}
          FILES_MATCHING PATTERN "*.png")
else()
  set(ZOLIX_INSTALL_PROGRAMDIR "lib/zolix" CACHE STRING
      "Folder (relative to the prefix) that holds the four programs side by side")
  set(ZOLIX_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/zolix")
  # The package's name, not the project's: Debian wants the documents in share/doc/zolix.
  set(ZOLIX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/zolix")
  set(_zolix_pkg "${CMAKE_SOURCE_DIR}/packaging")
  set(_zolix_gen "${CMAKE_BINARY_DIR}/packaging")
  file(MAKE_DIRECTORY ${_zolix_gen}/links/bin ${_zolix_gen}/links/programs)

  install(TARGETS ${_zolix_programs} RUNTIME DESTINATION ${ZOLIX_INSTALL_PROGRAMDIR})
  # The sound module the programs load when music first plays, beside them.
  install(TARGETS zolix_sound LIBRARY DESTINATION ${ZOLIX_INSTALL_PROGRAMDIR})
  if(ZOLIX_HAVE_MEDIUM_RUNTIME)
    # As built: the run paths inside are already relative to the folder.
    install(DIRECTORY ${ZOLIX_RUNTIME_DIR}/ DESTINATION ${ZOLIX_INSTALL_PROGRAMDIR}/${ZOLIX_RUNTIME_FOLDER}
            USE_SOURCE_PERMISSIONS)
  endif()

  # Relative links, made here once and installed as they are, so that the tree can be moved
  # (a DESTDIR, another prefix) without breaking them.
  function(_zolix_link from_dir to_path name out_dir)
    file(RELATIVE_PATH _rel "/p/${from_dir}" "/p/${to_path}")
    file(REMOVE ${out_dir}/${name})
    file(CREATE_LINK ${_rel} ${out_dir}/${name} SYMBOLIC)
  endfunction()

  foreach(_program ZOLIXMaker zolcat)
    _zolix_link(${CMAKE_INSTALL_BINDIR} ${ZOLIX_INSTALL_PROGRAMDIR}/${_program} ${_program}
                ${_zolix_gen}/links/bin)
    install(FILES ${_zolix_gen}/links/bin/${_program} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endforeach()

  # The manual and its pictures.
  install(FILES ${CMAKE_SOURCE_DIR}/docs/ZOLIXMaker.html DESTINATION ${ZOLIX_INSTALL_DATADIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screenshots DESTINATION ${ZOLIX_INSTALL_DATADIR}
          FILES_MATCHING PATTERN "*.png")
  foreach(_name ZOLIXMaker.html screenshots)
    _zolix_link(${ZOLIX_INSTALL_PROGRAMDIR} ${ZOLIX_INSTALL_DATADIR}/${_name} ${_name}
                ${_zolix_gen}/links/programs)
    install(FILES ${_zolix_gen}/links/programs/${_name} DESTINATION ${ZOLIX_INSTALL_PROGRAMDIR})
  endforeach()

  # Desktop integration: the menu entry, the catalogue file type that opens in the editor,
  # and the icons of both.
  install(FILES ${_zolix_pkg}/zolixmaker.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_zolix_pkg}/zolix-catalogue.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  # What software centres show of the editor (AppStream), named by its component id.
  install(FILES ${_zolix_pkg}/example.tarvo.zolixmaker.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${_zolix_pkg}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          FILES_MATCHING PATTERN "*.png" PATTERN "*.svg")

  # The package's documents, gzipped as Debian wants them; `gzip -n` keeps the time stamp and
  # name out, so the same sources give the same bytes.
  find_program(ZOLIX_GZIP gzip REQUIRED)
  configure_file(${_zolix_pkg}/changelog ${_zolix_gen}/doc/changelog COPYONLY)
  execute_process(COMMAND ${ZOLIX_GZIP} -9nf ${_zolix_gen}/doc/changelog RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "gzip ${_zolix_gen}/doc/changelog failed")
  endif()
  set(_gz .gz)

  # Manual pages made by help2man from the programs' own --help and --version once they are
  # built, so that a page cannot drift from its program: the .h2m files beside them add what
  # the help does not say, and zolcat's page gets every command's help. Dated by the newest
  # changelog entry, so the same sources give the same pages.
  find_program(ZOLIX_HELP2MAN help2man REQUIRED)
  find_program(ZOLIX_PERL perl REQUIRED)
  file(STRINGS ${_zolix_pkg}/changelog _zolix_signoff REGEX "^ -- .*>  ")
  list(GET _zolix_signoff 0 _zolix_signoff)
  string(REGEX REPLACE "^ -- .*>  " "" _zolix_release_date "${_zolix_signoff}")
  execute_process(COMMAND date -u -d "${_zolix_release_date}" +%s OUTPUT_VARIABLE _zolix_release_epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    set(_zolix_release_epoch "")
  endif()
  set(_zolix_man_outputs)
  foreach(_page ZOLIXMaker zolcat)
    set(_commands "")
    if(_page STREQUAL "zolcat")
      set(_commands ${_zolix_pkg}/man/commands.pl)
    endif()
    set(_out ${_zolix_gen}/man/${_page}.1)
    add_custom_command(OUTPUT ${_out}.gz
      COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${ZOLIX_HELP2MAN} -DPERL=${ZOLIX_PERL} -DGZIP=${ZOLIX_GZIP}
              -DPROGRAM=$<TARGET_FILE:${_page}> -DINCLUDE=${_zolix_pkg}/man/${_page}.h2m -DOUT=${_out}
              -DCOMMANDS_SCRIPT=${_commands}
              -DDATE_EPOCH=${_zolix_release_epoch} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
      DEPENDS ${_page} ${_zolix_pkg}/man/${_page}.h2m ${_zolix_pkg}/man/commands.pl
              ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
      COMMENT "Manual page ${_page}.1 from ${_page} --help"
      VERBATIM)
    list(APPEND _zolix_man_outputs ${_out}.gz)
    install(FILES ${_out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(zolix_man_pages ALL DEPENDS ${_zolix_man_outputs})
  install(FILES ${_zolix_pkg}/copyright DESTINATION ${ZOLIX_INSTALL_DOCDIR})
  # What lintian would say of the bundled medium runtime, and why it is so.
  install(FILES ${_zolix_pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME zolix)
  install(FILES ${_zolix_gen}/doc/changelog${_gz} DESTINATION ${ZOLIX_INSTALL_DOCDIR})

  include(${_zolix_pkg}/Packaging.cmake)
endif()
