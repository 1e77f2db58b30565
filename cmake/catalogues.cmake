# The message catalogues: each po/CODE.po compiled with msgfmt (which also checks every translation's
# placeholders) into CODE.mo in the build's locale/ folder. A new .po file is picked up at the next build.
find_program(TARVELO_MSGFMT msgfmt REQUIRED)
file(GLOB TARVELO_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(TARVELO_LANGUAGES "")
set(TARVELO_MO_FILES "")
foreach(po IN LISTS TARVELO_PO_FILES)
  get_filename_component(code ${po} NAME_WE)
  set(mo ${CMAKE_BINARY_DIR}/locale/${code}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale
    COMMAND ${TARVELO_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND TARVELO_LANGUAGES ${code})
  list(APPEND TARVELO_MO_FILES ${mo})
endforeach()
add_custom_target(tarvelo_catalogues DEPENDS ${TARVELO_MO_FILES})
