# Removes what an install from this build put in place: the files listed in
# install_manifest.txt, then the directories that install created (noted in
# install_new_dirs.txt), deepest first and only when empty. Both lists hold
# paths without DESTDIR: give the DESTDIR the install had.
#   DESTDIR=<root> cmake -D KUPAC_BUILD_DIR=<build directory> -P packaging/uninstall.cmake
if(NOT KUPAC_BUILD_DIR)
  message(FATAL_ERROR "usage: cmake -D KUPAC_BUILD_DIR=<build directory> -P uninstall.cmake")
endif()
set(manifest "${KUPAC_BUILD_DIR}/install_manifest.txt")
set(record "${KUPAC_BUILD_DIR}/install_new_dirs.txt")
if(NOT EXISTS "${manifest}")
  message(STATUS "Nothing to uninstall: no ${manifest}")
  return()
endif()

file(STRINGS "${manifest}" files)
foreach(file IN LISTS files)
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Could not remove ${file}")
    endif()
  endif()
endforeach()

set(dirs)
if(EXISTS "${record}")
  file(STRINGS "${record}" dirs)
endif()
# Deepest first: a directory sorts after its parent, so in descending order
# every directory comes before its parent.
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
  set(dir "$ENV{DESTDIR}${dir}")
  if(NOT IS_DIRECTORY "${dir}")
    continue()
  endif()
  file(GLOB entries LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
  if(entries)
    message(STATUS "Keeping (not empty): ${dir}")
  else()
    message(STATUS "Removing: ${dir}")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()
file(REMOVE "${manifest}" "${record}")
