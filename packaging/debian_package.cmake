# The Debian package, kupac-demo_<version>_<arch>.deb, made by `cpack` in a
# build directory (scripts/dist.sh does it for `make dist`). CPack installs
# the rules above under /usr; with SOURCE_DATE_EPOCH set, every member of the
# package carries that time, so the same sources give the same bytes.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KUPAC_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bounded binary min-heap, shown one step at a time")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A cross build's package is for the target's architecture, in Debian's name
# (a native build's is what dpkg reports).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The summary is the first line of the package's description, this the rest.
set(CPACK_PACKAGE_DESCRIPTION "A console lesson in how a bounded binary min-heap works. The program
kupac-demo runs a fixed fifteen-step script against one heap of one-letter
texts: it empties the heap, reads from it while it is empty, inserts three
texts and removes them again until a removal fails. After every step it
draws a framed snapshot of the heap (the count, the error flag and all nine
slots) and waits for a key. A second program, kupac-jatszoter, runs the
student's own operations on the same heap, one command key each, with texts
the student types. Identifiers and messages are Hungarian.")

# Directories in the package are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
