# The Linux install tree and the Debian packages made from it by CPack.
# Components: libharlune and libtavelock (the shared libraries), dev (headers, CMake
# package, pkg-config files, the unversioned links) and tools (the programs).
include(CMakePackageConfigHelpers)

set(here ${CMAKE_CURRENT_SOURCE_DIR}/linux)
set(gen ${CMAKE_CURRENT_BINARY_DIR}/linux)

# libharlune.so.1 -> libharlune.so.1.0.0.1: the SONAME carries the major version.
set_target_properties(harlune tavelock harlune_scan PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
foreach(lib harlune tavelock harlune_scan)
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()

# The programs find the libraries of their own prefix wherever it is moved.
file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(harlune_cli tavelock_cli PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")

install(TARGETS harlune EXPORT HarluneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libharlune NAMELINK_COMPONENT dev)
# libharlune_scan.so, the scan intake's C API, ships with libharlune.
install(TARGETS harlune_scan EXPORT HarluneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libharlune NAMELINK_COMPONENT dev)
install(TARGETS tavelock EXPORT TavelockTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libtavelock NAMELINK_COMPONENT dev)
install(FILES ${CMAKE_SOURCE_DIR}/forms/harlune.h ${CMAKE_SOURCE_DIR}/scan/harlune_scan.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/harlune COMPONENT dev)
install(FILES ${CMAKE_SOURCE_DIR}/codeimage/libtavelock.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tavelock RENAME tavelock.h COMPONENT dev)

# find_package(Harlune CONFIG): Harlune::harlune and Tavelock::tavelock.
set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Harlune)
install(EXPORT HarluneTargets NAMESPACE Harlune:: DESTINATION ${cmake_dir} COMPONENT dev)
install(EXPORT TavelockTargets NAMESPACE Tavelock:: DESTINATION ${cmake_dir} COMPONENT dev)
write_basic_package_version_file(${gen}/HarluneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${here}/HarluneConfig.cmake ${gen}/HarluneConfigVersion.cmake
  DESTINATION ${cmake_dir} COMPONENT dev)

# pkg-config files that name their prefix relative to their own folder, so that
# the tree works wherever it is installed or moved.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_PREFIX}/${pkgconfig_dir} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
foreach(pc harlune harlune-scan tavelock)
  configure_file(${here}/${pc}.pc.in ${gen}/${pc}.pc @ONLY)
  install(FILES ${gen}/${pc}.pc DESTINATION ${pkgconfig_dir} COMPONENT dev)
endforeach()

install(TARGETS harlune_cli tavelock_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
# Under /usr the libraries are in the system's search path: a run path there is
# neither needed nor allowed by Debian's policy.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    foreach(program harlune tavelock)
      file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    endforeach()
  endif()" COMPONENT tools)

# Man pages, compressed as Debian wants them; bash completion; the sample settings.
set(man_pages harlune.1 tavelock.1 harlune.conf.5)
set(man_outputs "")
foreach(page ${man_pages})
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  set(VERSION ${PROJECT_VERSION})
  configure_file(${here}/man/${page} ${gen}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${gen}/${page}.gz
    COMMAND gzip -9n -c ${gen}/man/${page} > ${gen}/${page}.gz
    DEPENDS ${gen}/man/${page} VERBATIM)
  list(APPEND man_outputs ${gen}/${page}.gz)
  install(FILES ${gen}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT tools)
endforeach()
install(FILES ${here}/completion/harlune ${here}/completion/tavelock
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT tools)

# Each package's own documentation folder: copyright and change log (Debian's
# policy asks every package for both).
configure_file(${here}/changelog.in ${gen}/changelog @ONLY)
add_custom_command(OUTPUT ${gen}/changelog.gz
  COMMAND gzip -9n -c ${gen}/changelog > ${gen}/changelog.gz
  DEPENDS ${gen}/changelog VERBATIM)
add_custom_target(linux_package_files ALL DEPENDS ${man_outputs} ${gen}/changelog.gz)

set(HT_DEB_PACKAGES libharlune1 libtavelock1 libharlune-dev harlune-tools)
set(components libharlune libtavelock dev tools)
foreach(component package IN ZIP_LISTS components HT_DEB_PACKAGES)
  install(FILES ${here}/copyright ${gen}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
install(FILES ${here}/harlune.conf
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/harlune-tools/examples COMPONENT tools)

include(${here}/cpack.cmake)
