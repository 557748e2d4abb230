# find_package(Harlune CONFIG) gives Harlune::harlune (forms, DES, signing),
# Harlune::harlune_scan (records read back from scans) and Tavelock::tavelock (the
# code image methods).
include("${CMAKE_CURRENT_LIST_DIR}/HarluneTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/TavelockTargets.cmake")
