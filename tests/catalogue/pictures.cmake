# Picture files: the PCX reader and loading pictures by extension.
zolix_add_test(NAME tst_pictures SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pictures.cpp LIBS zolix_catalogue zolix_testfiles)
