# zolix_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [TIMEOUT s] [ENV VAR=value ...])
# One QTest executable per unit or window, run headless by ctest.
function(zolix_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${T_NAME} PRIVATE
    ZOLIX_FIXTURES_DIR="${ZOLIX_FIXTURES_DIR}"
    ZOLIX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ZOLIX_BIN_DIR="${ZOLIX_BIN_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;${T_ENV}")
endfunction()

# zolix_add_translations(<target> <catalogue> [SOURCES more.cpp ...])
# The Italian of one library or program. translations/<catalogue>_it.ts holds the texts lupdate
# finds in the target's own sources and in SOURCES (a program's main.cpp); the
# update_translations target brings every such file up to date. It is
# compiled to <catalogue>_it.qm and built into the target under :/i18n/, where the programs'
# language switch (platform/InterfaceLanguage) finds every catalogue a program carries.
function(zolix_add_translations target catalogue)
  cmake_parse_arguments(T "" "" "SOURCES" ${ARGN})
  get_target_property(_sources ${target} SOURCES)
  list(APPEND _sources ${T_SOURCES})
  list(FILTER _sources INCLUDE REGEX "\\.(cpp|h|ui)$")
  list(REMOVE_DUPLICATES _sources)
  qt_add_translations(${target}
    TS_FILES ${CMAKE_SOURCE_DIR}/translations/${catalogue}_it.ts
    SOURCES ${_sources}
    QM_FILES_OUTPUT_VARIABLE _qm_files
    LUPDATE_OPTIONS -locations none -no-obsolete)
  # Stored as they are (no compression): loaded straight from the program, and findable in it.
  qt_add_resources(${target} "${target}_translations" PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
    OPTIONS -no-compress FILES ${_qm_files})
endfunction()
