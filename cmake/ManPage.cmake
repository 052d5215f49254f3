# A manual page made from a program's own --help and --version by help2man, gzipped as Debian
# wants it (`gzip -n`: no name or time stamp, so the same program gives the same bytes).
#
#   cmake -DHELP2MAN=... -DPERL=... -DGZIP=... -DPROGRAM=... -DINCLUDE=page.h2m -DOUT=dir/page.1
#         [-DCOMMANDS_SCRIPT=commands.pl -DPERL=...] [-DDATE_EPOCH=seconds] -P ManPage.cmake
#
# With COMMANDS_SCRIPT, each command the program's --help lists gets its own --help in a
# COMMANDS section.
foreach(_var HELP2MAN GZIP PROGRAM INCLUDE OUT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "ManPage.cmake needs -D${_var}=")
  endif()
endforeach()

set(_include ${OUT}.h2m)
file(READ ${INCLUDE} _text)
if(COMMANDS_SCRIPT)
  execute_process(COMMAND ${PERL} ${COMMANDS_SCRIPT} ${PROGRAM}
                  OUTPUT_VARIABLE _section RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "the commands of ${PROGRAM} gave no help: ${_rc}")
  endif()
  string(APPEND _text "\n${_section}")
endif()
file(WRITE ${_include} "${_text}")

# The page's date is the release's, not the day of the build.
if(DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${DATE_EPOCH})
endif()
# The programs answer --help without a display; no window system is asked for.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${HELP2MAN} --no-info --include=${_include} --output=${OUT} ${PROGRAM}
                RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT EXISTS ${OUT})
  message(FATAL_ERROR "help2man could not make ${OUT} from ${PROGRAM}")
endif()
# help2man names the program by the path it was given; the page names it by its name.
get_filename_component(_dir ${PROGRAM} DIRECTORY)
file(READ ${OUT} _page)
string(REPLACE "${_dir}/" "" _page "${_page}")
file(WRITE ${OUT} "${_page}")
execute_process(COMMAND ${GZIP} -9nf ${OUT} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "gzip ${OUT} failed")
endif()
