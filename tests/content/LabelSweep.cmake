# Solves the shipped levels FIRST to LAST through the real program, headless, dumps each solved
# board and checks its completed-word labels with LabelCheck.awk.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script "")
foreach(level RANGE ${FIRST} ${LAST})
  string(APPEND script
    "set-pref HighestUnlockedLevel ${level}\n"
    "load Game\n"
    "wait 1\n"
    "tap LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/${level}\n"
    "wait 1.5\n"
    "frames 30\n"
    "solve-letter all\n"
    "wait 1.2\n"
    "dump PuzzlePanel/QuotePanel\n"
    "dump PuzzlePanel/ClueCard\n")
endforeach()
file(WRITE ${WORK}/sweep.txt "${script}")
execute_process(
  COMMAND ${PROGRAM} --headless --data-dir ${WORK}/data --script ${WORK}/sweep.txt
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${WORK}/dump.txt
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the sweep of levels ${FIRST} to ${LAST} failed (${result}); see ${WORK}/dump.txt")
endif()
execute_process(
  COMMAND awk -f ${CMAKE_CURRENT_LIST_DIR}/LabelCheck.awk ${WORK}/dump.txt
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "completed-word labels of levels ${FIRST} to ${LAST} do not fit")
endif()
