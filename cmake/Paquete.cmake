# The installed package: the libraries, their public headers and
# tolvaneConfig.cmake, so that another program can
#
#   find_package(tolvane REQUIRED)
#   target_link_libraries(app PRIVATE tolvane::core)      # reports, components
#   target_link_libraries(app PRIVATE tolvane::motores)   # + the database backends
#
# Everything here installs in the component "desarrollo", which a plain
# cmake --install leaves out (only what runs is installed then):
#   cmake --install build --prefix /opt/tolvane --component desarrollo

include(CMakePackageConfigHelpers)

set(tolvane_exportados)
foreach(nombre IN ITEMS core sqlite odbc motores programa gui)
  if(TARGET tolvane_${nombre})
    set_target_properties(tolvane_${nombre} PROPERTIES EXPORT_NAME ${nombre})
    list(APPEND tolvane_exportados tolvane_${nombre})
  endif()
endforeach()
# The static libraries name the warnings target among what they link, so it
# travels too; being link-only for consumers, it never adds its flags there.
set_target_properties(tolvane_warnings PROPERTIES EXPORT_NAME warnings)

install(TARGETS ${tolvane_exportados} tolvane_warnings
  EXPORT tolvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT desarrollo EXCLUDE_FROM_ALL
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT desarrollo EXCLUDE_FROM_ALL
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tolvane)

# Headers keep their folders: #include "suite/clsConsCptesVtas.h". The
# backends' own headers stay out, so that neither <sql.h> nor sqlite3.h
# reaches a program that uses the package: it reaches them through the
# connection (components/conexion) and MotoresReales. So does the programs'
# JSON header, which needs nlohmann/json.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tolvane
  COMPONENT desarrollo EXCLUDE_FROM_ALL
  FILES_MATCHING PATTERN "*.h"
  PATTERN "components/sqlite" EXCLUDE
  PATTERN "components/odbc" EXCLUDE
  PATTERN "win32" EXCLUDE
  PATTERN "app/programa/Json.h" EXCLUDE)

set(tolvane_dir_paquete ${CMAKE_INSTALL_LIBDIR}/cmake/tolvane)
install(EXPORT tolvaneTargets
  NAMESPACE tolvane::
  DESTINATION ${tolvane_dir_paquete}
  COMPONENT desarrollo EXCLUDE_FROM_ALL)

if(TARGET tolvane_gui)
  set(TOLVANE_CON_GUI 1)
else()
  set(TOLVANE_CON_GUI 0)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tolvaneConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/tolvaneConfig.cmake
  INSTALL_DESTINATION ${tolvane_dir_paquete})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/tolvaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/tolvaneConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/tolvaneConfigVersion.cmake
  DESTINATION ${tolvane_dir_paquete}
  COMPONENT desarrollo EXCLUDE_FROM_ALL)
