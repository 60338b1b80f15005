# Installing as a Linux program: cmake --install <build> --prefix <P> puts
#   <P>/bin/arvex                                    the program
#   <P>/share/arvex/                                 its files (languages, skins, fonts, icons,
#                                                    help, templates), found there by the program
#   <P>/share/applications/arvex.desktop             the menu entry, opening .zaz and .dxf files
#   <P>/share/mime/packages/arvex.xml                the drawing file type
#   <P>/share/icons/hicolor/<n>x<n>/apps/arvex.png   the icon at every size drawn
include(GNUInstallDirs)
install(TARGETS arvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(ARVEX_SHARE ${CMAKE_INSTALL_DATADIR}/arvex)
install(FILES ${CMAKE_BINARY_DIR}/bin/program_en.lang ${CMAKE_BINARY_DIR}/bin/program_pl.lang DESTINATION ${ARVEX_SHARE})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/skins ${CMAKE_BINARY_DIR}/bin/fonts ${CMAKE_BINARY_DIR}/bin/icons
                  ${CMAKE_BINARY_DIR}/bin/help ${CMAKE_BINARY_DIR}/bin/templates
        DESTINATION ${ARVEX_SHARE})
foreach(size ${ARVEX_PROGRAM_ICON_SIZES})
  install(FILES ${ARVEX_PROGRAM_ICON_DIR}/arvex-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME arvex.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/arvex-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME arvex.xml)
# The menu entry names the program by its full path, known only when installing (--prefix): it
# is written into the build for that prefix, then installed as the other files are (DESTDIR
# and install_manifest.txt included).
install(CODE "
  set(program \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/arvex\")
  file(READ \"${CMAKE_SOURCE_DIR}/desktop/arvex.desktop.in\" entry)
  string(REPLACE \"@ARVEX_PROGRAM@\" \"\${program}\" entry \"\${entry}\")
  file(WRITE \"${CMAKE_BINARY_DIR}/desktop/arvex.desktop\" \"\${entry}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
       FILES \"${CMAKE_BINARY_DIR}/desktop/arvex.desktop\")
")
# Desktops read the file types and the menu entries' types from caches; brought up to date for the
# prefix when installing straight onto this machine (a package build with DESTDIR leaves that to
# the package's own scripts).
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(update_desktop)
      execute_process(COMMAND \${update_desktop} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
")
