# The Qt layer: the three windows, the Qt canvas and the help viewer, as a
# library the program and the window tests share.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets PrintSupport Test)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

file(GLOB WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/qt/*.cpp)
file(GLOB WINDOW_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/qt/*.h)
set(WINDOW_RESOURCES "")
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/vorande.qrc)
  set(WINDOW_RESOURCES ${CMAKE_SOURCE_DIR}/resources/vorande.qrc)
endif()
add_library(vorande_windows STATIC ${WINDOW_SOURCES} ${WINDOW_HEADERS} ${WINDOW_RESOURCES})
target_link_libraries(vorande_windows PUBLIC vorande_core Qt6::Widgets Qt6::PrintSupport)
# On X, the start-up asks the display whether a window manager runs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(vorande_windows PRIVATE PkgConfig::XCB)
target_compile_definitions(vorande_windows PUBLIC
  VORANDE_HELP_DIR="${CMAKE_INSTALL_FULL_DATADIR}/vorande")

if(EXISTS ${CMAKE_SOURCE_DIR}/app/main.cpp)
  add_executable(vorande app/main.cpp)
  target_link_libraries(vorande PRIVATE vorande_windows)
  install(TARGETS vorande RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
include(${CMAKE_SOURCE_DIR}/cmake/install.cmake)
