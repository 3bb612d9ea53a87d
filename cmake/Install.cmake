# cmake --install: the game, its content, and what a desktop needs to list it.
#   PREFIX/bin/ventricle
#   PREFIX/share/ventricle/         scenes, prefabs, art, settings, sandbox settings, the font, the sounds
#   PREFIX/share/applications/      the desktop entry
#   PREFIX/share/metainfo/          the AppStream description
#   PREFIX/share/icons/hicolor/scalable/apps/
set(VENTRICLE_APP_ID games.ventricle.Ventricle)

if(NOT ANDROID)
  install(TARGETS ventricle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The sound recipes stay behind: the game plays the sounds made from them.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION ${CMAKE_INSTALL_DATADIR}/ventricle
        PATTERN "sound" EXCLUDE PATTERN "MANIFEST.md" EXCLUDE)
install(DIRECTORY "${CMAKE_BINARY_DIR}/generated/sound" DESTINATION ${CMAKE_INSTALL_DATADIR}/ventricle)

configure_file("${CMAKE_SOURCE_DIR}/packaging/${VENTRICLE_APP_ID}.metainfo.xml"
               "${CMAKE_BINARY_DIR}/packaging/${VENTRICLE_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${VENTRICLE_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${VENTRICLE_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${CMAKE_SOURCE_DIR}/content/art/Shared/Logo/logo.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VENTRICLE_APP_ID}.svg)
