# The program's own icon, drawn at build time as PNGs of every size a desktop asks for: the
# window icon of every top-level window, and the icon installed into the hicolor theme.
add_executable(make_program_icon ${CMAKE_CURRENT_SOURCE_DIR}/make_program_icon.cpp)
target_link_libraries(make_program_icon PRIVATE platform)
# Cached so that the install rules (cmake/install.cmake) see them too.
set(ARVEX_PROGRAM_ICON_DIR ${CMAKE_BINARY_DIR}/bin/icons/program CACHE INTERNAL "")
set(ARVEX_PROGRAM_ICON_SIZES 16 24 32 48 64 128 256 CACHE INTERNAL "")
set(ARVEX_PROGRAM_ICON_FILES "")
foreach(size ${ARVEX_PROGRAM_ICON_SIZES})
  list(APPEND ARVEX_PROGRAM_ICON_FILES ${ARVEX_PROGRAM_ICON_DIR}/arvex-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ARVEX_PROGRAM_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_program_icon> ${ARVEX_PROGRAM_ICON_DIR} ${ARVEX_PROGRAM_ICON_SIZES}
  DEPENDS make_program_icon
  COMMENT "Drawing the program's icon")
add_custom_target(arvex_program_icon DEPENDS ${ARVEX_PROGRAM_ICON_FILES})
add_dependencies(arvex_resources arvex_program_icon)
