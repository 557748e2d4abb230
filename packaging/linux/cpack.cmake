# Debian packages of the install tree: libharlune1, libtavelock1, libharlune-dev and
# harlune-tools, each with the project version; `cpack -G DEB` in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME harlune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Harlune developers <harlune@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# DESTDIR staging: the install scripts see the real prefix, /usr (see the run path rule).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL libharlune libtavelock dev tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs' own libraries, for dpkg-shlibdeps to find in the build tree.
get_target_property(harlune_dir harlune BINARY_DIR)
get_target_property(tavelock_dir tavelock BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${harlune_dir} ${tavelock_dir})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(version_dep "(= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_LIBHARLUNE_PACKAGE_NAME libharlune1)
set(CPACK_COMPONENT_LIBHARLUNE_DESCRIPTION "application forms with a PDF417 symbol, DES and USB-key signing
Harlune parses an application record (a GBK text) and draws the person form
or the group form on a page (PDF, PNG or SVG) with a PDF417 symbol of the
record. It also encrypts and decrypts buffers with DES and signs data with a
PKCS#11 key. libharlune_scan reads records back from the PDF417 symbols of
scanned pages.")
set(CPACK_DEBIAN_LIBHARLUNE_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
set(CPACK_DEBIAN_LIBTAVELOCK_PACKAGE_NAME libtavelock1)
set(CPACK_DEBIAN_LIBTAVELOCK_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
set(CPACK_COMPONENT_LIBTAVELOCK_DESCRIPTION "PDF417 code images of texts as base64 BMP pictures
Tavelock turns a text into a PDF417 symbol and answers 0, followed by a BMP
picture of the symbol in base64, or the encoder's error number.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libharlune-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libharlune1 ${version_dep}, libtavelock1 ${version_dep}")
set(CPACK_COMPONENT_DEV_DESCRIPTION "development files of libharlune and libtavelock
The C headers harlune/harlune.h, harlune/harlune_scan.h and tavelock/tavelock.h,
the CMake package Harlune (targets Harlune::harlune, Harlune::harlune_scan and
Tavelock::tavelock) and the pkg-config files harlune.pc, harlune-scan.pc and
tavelock.pc.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME harlune-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
# The libraries of this build are not in a package yet when shlibdeps runs.
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "libharlune1 ${version_dep}, libtavelock1 ${version_dep}")
set(CPACK_DEBIAN_TOOLS_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "command-line programs harlune and tavelock
harlune draws the application forms into PDF, PNG or SVG files, parses
records, reads a page's symbol back, encrypts, decrypts and signs; tavelock
makes the code image of a text and describes its PDF417 symbol.")

include(CPack)
