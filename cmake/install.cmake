# The desktop install, where the Freedesktop conventions expect each file: the program in bin,
# its assets in share/vorlin, the menu entry, the icon theme's sizes and the AppStream
# description. The program finds its assets from where it runs, so the install can move.
include(GNUInstallDirs)
set(VORLIN_APP_ID org.vorlin.Vorlin)
set(VORLIN_ICON_SIZES 16 22 24 32 48 64 128 192 256 512)  # as tools/assetgen/icons.cpp draws them

set(installed_asset_dir "${CMAKE_INSTALL_DATADIR}/vorlin/assets")
file(RELATIVE_PATH assets_from_program "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${installed_asset_dir}")
target_compile_definitions(vorlin_shell PRIVATE VORLIN_INSTALLED_ASSETS="${assets_from_program}")

install(TARGETS vorlin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VORLIN_ASSET_DIR}/ DESTINATION ${installed_asset_dir} PATTERN icons EXCLUDE)
foreach(size IN LISTS VORLIN_ICON_SIZES)
  install(FILES ${VORLIN_ASSET_DIR}/icons/vorlin-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VORLIN_APP_ID}.png)
endforeach()
install(FILES data/${VORLIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${VORLIN_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${VORLIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VORLIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
