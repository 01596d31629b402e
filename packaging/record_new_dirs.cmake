# Included from the top-level CMakeLists.txt before any other install rule.
#
# At install time, before any file is copied, notes each directory of the
# install that does not exist yet (the install directories and every parent
# up to the first that exists), in <build>/install_new_dirs.txt. Like the
# install manifest, the record holds paths without DESTDIR. `make uninstall`
# (with the same DESTDIR) removes exactly those directories again once they
# are empty, and no others: a directory that was there before, such as
# /usr/local/bin, stays.

# Directories an install creates are 0755, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(KUPAC_NEW_DIRS_RECORD ${CMAKE_BINARY_DIR}/install_new_dirs.txt)

set(kupac_record_code "
  set(kupac_install_dirs
    \"${CMAKE_INSTALL_BINDIR}\" \"${CMAKE_INSTALL_MANDIR}/man6\" \"${CMAKE_INSTALL_DOCDIR}\")
  set(kupac_record \"${KUPAC_NEW_DIRS_RECORD}\")
")
string(APPEND kupac_record_code [[
  set(kupac_new_dirs)
  if(EXISTS "${kupac_record}")
    file(STRINGS "${kupac_record}" kupac_new_dirs)
  endif()
  foreach(kupac_dir IN LISTS kupac_install_dirs)
    if(NOT IS_ABSOLUTE "${kupac_dir}")
      set(kupac_dir "${CMAKE_INSTALL_PREFIX}/${kupac_dir}")
    endif()
    get_filename_component(kupac_dir "${kupac_dir}" ABSOLUTE)  # normalised
    # From the directory up to the first one that exists (under DESTDIR).
    while(NOT EXISTS "$ENV{DESTDIR}${kupac_dir}" AND NOT kupac_dir STREQUAL "/")
      list(APPEND kupac_new_dirs "${kupac_dir}")
      get_filename_component(kupac_dir "${kupac_dir}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES kupac_new_dirs)
  list(JOIN kupac_new_dirs "\n" kupac_lines)
  file(WRITE "${kupac_record}" "${kupac_lines}\n")
]])
install(CODE "${kupac_record_code}")
