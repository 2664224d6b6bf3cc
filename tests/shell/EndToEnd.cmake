# Starts the application under Xvfb with a document on its command line; its scripted user
# checks it, passes over every word it stops at, and closes the window.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(STATUS "xvfb-run is missing: skipped")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/data)
file(WRITE ${WORK}/letter.txt "Dear Sir,\r\nThe wether is fine and the tst is done.\r\n")
file(COPY_FILE ${WORK}/letter.txt ${WORK}/original.txt)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config
    XDG_DATA_HOME=${WORK}/data --unset=QT_QPA_PLATFORM
    ${XVFB_RUN} -a ${PROGRAM} ${WORK}/letter.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message(STATUS "lexmoor said:\n${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program ended with ${rc}")
endif()
if(NOT out MATCHES "checked 3 paragraphs of ${WORK}/letter.txt")
  message(FATAL_ERROR "the document was not opened and checked")
endif()
# Only a check that opened the shipped dictionary and ran to its end says so.
if(NOT out MATCHES "lexmoor: No changes made\n")
  message(FATAL_ERROR "the check did not run to its end")
endif()
if(NOT EXISTS ${WORK}/config/lexmoor/LXM.INI)
  message(FATAL_ERROR "the settings were not written at close")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/letter.txt
  ${WORK}/original.txt RESULT_VARIABLE changed)
if(NOT changed EQUAL 0)
  message(FATAL_ERROR "the document changed on disk")
endif()
