# Installs Brisolt as a portable folder: the executable goes into the install
# prefix itself, because the program keeps its settings file, search history
# and journals beside its executable. A second install replaces the executable
# and nothing else, so what the user's runs wrote survives every update.
#
# Run by cmake --install with BRISOLT_PART set to the part to install:
#   program  the executable, into the prefix
#   desktop  the menu entry and the icon, into the user's XDG data folder
# and BRISOLT_EXECUTABLE, BRISOLT_SOURCE_DIR set by the install rules.
#
# Every folder the run will write is checked before anything is written, so a
# folder that cannot be written stops the install with nothing changed.

set(_prefix "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${_prefix}")
  message(FATAL_ERROR "Brisolt: the install folder must be an absolute path, not \"${_prefix}\".")
endif()
set(_dataHome "$ENV{XDG_DATA_HOME}")
if(NOT IS_ABSOLUTE "${_dataHome}")
  set(_dataHome "$ENV{HOME}/.local/share")
endif()

set(_programFolder "$ENV{DESTDIR}${_prefix}")
set(_entryFolder "$ENV{DESTDIR}${_dataHome}/applications")
set(_iconFolder "$ENV{DESTDIR}${_dataHome}/icons/hicolor/32x32/apps")

# True in _writable when folder exists as a writable folder or could be made:
# its nearest existing ancestor is a folder that can be written.
function(_brisolt_can_write folder)
  set(_path "${folder}")
  while(NOT EXISTS "${_path}" AND NOT IS_SYMLINK "${_path}")
    get_filename_component(_path "${_path}" DIRECTORY)
  endwhile()
  # test -w asks the kernel, so a read-only file system fails even for root.
  execute_process(COMMAND test -d "${_path}" -a -w "${_path}" -a -x "${_path}"
                  RESULT_VARIABLE _result)
  if(_result EQUAL 0)
    set(_writable TRUE PARENT_SCOPE)
  else()
    set(_writable FALSE PARENT_SCOPE)
    set(_blocker "${_path}" PARENT_SCOPE)
  endif()
endfunction()

# The parts this run of cmake --install will write: both unless one component
# was asked for.
set(_folders)
if(NOT CMAKE_INSTALL_COMPONENT OR CMAKE_INSTALL_COMPONENT STREQUAL "program")
  list(APPEND _folders "${_programFolder}")
endif()
if(NOT CMAKE_INSTALL_COMPONENT OR CMAKE_INSTALL_COMPONENT STREQUAL "desktop")
  list(APPEND _folders "${_entryFolder}" "${_iconFolder}")
endif()
foreach(_folder IN LISTS _folders)
  _brisolt_can_write("${_folder}")
  if(NOT _writable)
    message(FATAL_ERROR "Brisolt: cannot install into ${_folder}: "
                        "${_blocker} is not a folder that can be written. Nothing was changed.")
  endif()
endforeach()

# Puts the file source at destination in one step: a copy beside it, then a
# rename over the old one. A running copy of the program keeps its own file,
# and a failed copy leaves the old file whole.
function(_brisolt_replace source destination mode)
  get_filename_component(_folder "${destination}" DIRECTORY)
  get_filename_component(_name "${destination}" NAME)
  set(_partial "${_folder}/.${_name}.installing")
  file(MAKE_DIRECTORY "${_folder}")
  file(COPY_FILE "${source}" "${_partial}" RESULT _copied)
  if(NOT _copied EQUAL 0)
    file(REMOVE "${_partial}")
    message(FATAL_ERROR "Brisolt: cannot write ${_partial}: ${_copied}")
  endif()
  if(mode STREQUAL "program")
    file(CHMOD "${_partial}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${_partial}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  file(RENAME "${_partial}" "${destination}" RESULT _renamed)
  if(NOT _renamed EQUAL 0)
    file(REMOVE "${_partial}")
    message(FATAL_ERROR "Brisolt: cannot replace ${destination}: ${_renamed}")
  endif()
  message(STATUS "Installing: ${destination}")
endfunction()

if(BRISOLT_PART STREQUAL "program")
  _brisolt_replace("${BRISOLT_EXECUTABLE}" "${_programFolder}/Brisolt" program)
elseif(BRISOLT_PART STREQUAL "desktop")
  # The Exec key quotes the path (it may hold blanks) with the escapes of the
  # desktop entry format: first those inside a quoted argument, then the
  # string's own, then the doubled percent sign of field codes.
  set(_exec "${_prefix}/Brisolt")
  string(REPLACE "\\" "\\\\" _exec "${_exec}")
  string(REPLACE "\"" "\\\"" _exec "${_exec}")
  string(REPLACE "`" "\\`" _exec "${_exec}")
  string(REPLACE "$" "\\$" _exec "${_exec}")
  string(REPLACE "\\" "\\\\" _exec "${_exec}")
  string(REPLACE "%" "%%" _exec "${_exec}")
  set(BRISOLT_EXEC "\"${_exec}\"")
  string(REPLACE "\\" "\\\\" BRISOLT_TRY_EXEC "${_prefix}/Brisolt")

  set(_entry "${_entryFolder}/.brisolt.desktop.generated")
  configure_file("${BRISOLT_SOURCE_DIR}/res/brisolt.desktop.in" "${_entry}" @ONLY)
  _brisolt_replace("${_entry}" "${_entryFolder}/brisolt.desktop" entry)
  file(REMOVE "${_entry}")
  _brisolt_replace("${BRISOLT_SOURCE_DIR}/res/brisolt.png" "${_iconFolder}/brisolt.png" icon)
endif()
