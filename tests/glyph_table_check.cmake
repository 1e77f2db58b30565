# Makes the glyph table anew from Qt's drawing and compares it with the committed one.
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_glyph_table failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "Qt draws the picture's font differently from src/platform/glyph_table.inc now: "
                      "${OUTPUT} is the table it draws. Look at the pictures it changes before committing it.")
endif()
