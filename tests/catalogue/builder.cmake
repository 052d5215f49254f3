# The medium folder (AutoRun.inf, autorun.sh, the copies) and the CD list text.
zolix_add_test(NAME tst_builder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_builder.cpp LIBS zolix_catalogue)
