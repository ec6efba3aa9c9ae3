include(CMakePackageConfigHelpers)

# hillstep finds its libraries relative to itself, so the prefix may be anywhere and may move.
file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(hillstep PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")

install(TARGETS flowtally hillstep strata)
install(TARGETS netload EXPORT plexum INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES src/plexum/reader/netparse.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/plexum/reader)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/plexum)
install(EXPORT plexum NAMESPACE plexum:: FILE plexum-targets.cmake DESTINATION ${package_dir})
write_basic_package_version_file(plexum-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/plexum-config.cmake ${PROJECT_BINARY_DIR}/plexum-config-version.cmake
    DESTINATION ${package_dir})
