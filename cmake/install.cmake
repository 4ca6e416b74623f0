# Installing VORANDE: the help file, the desktop entry and the icons. The two
# programs are installed by their own rules.

# A program run from its build folder finds the help in the source tree; see
# qt/help_viewer_qt.h for the whole search order.
target_compile_definitions(vorande_qt PRIVATE VORANDE_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")

install(FILES ${CMAKE_SOURCE_DIR}/resources/vorhelp.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/vorande)
install(FILES ${CMAKE_SOURCE_DIR}/resources/vorande.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/vorande.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
foreach(size 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/vorande-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vorande.png)
endforeach()
