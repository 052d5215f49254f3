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
