# Cross-compiling toolchain for 64-bit Windows with Debian's mingw-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZOLIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZOLIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZOLIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZOLIX_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZOLIX_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZOLIX_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Headers and libraries come only from the mingw root and the Windows SDK folders named by the caller;
# programs (moc, rcc, uic) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZOLIX_MINGW_TRIPLE} ${ZOLIX_WINDOWS_SDK})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
