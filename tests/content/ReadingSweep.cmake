# Opens the shipped levels FIRST to LAST through the real program, headless, at each text size
# (normal, large, largest): every label of the quote panel and of the clue card stays inside its
# panel, and ReadingCheck.awk checks from the dumps that cells, their numbers and the clue texts
# grow by each size's factor on every level. WINDOW is the window's size (540x960 unless given).
if(NOT WINDOW)
  set(WINDOW 540x960)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script "frames 10\nset-pref TutorialDone Yes\nset-pref HighestUnlockedLevel ${LAST}\n")
foreach(size Normal Large Largest)
  string(APPEND script "set-pref TextSize ${size}\nload Game\nscene Game\nframes 30\n")
  foreach(level RANGE ${FIRST} ${LAST})
    string(APPEND script
      "open-level ${level}\n"
      "wait 2\n"
      "expect PuzzlePanel/LevelTitle text=مرحله ${level}\n"
      "expect-inside PuzzlePanel/QuotePanel\n"
      "expect-inside PuzzlePanel/ClueCard\n"
      "dump PuzzlePanel/QuotePanel\n"
      "dump PuzzlePanel/ClueCard\n")
  endforeach()
endforeach()
file(WRITE ${WORK}/sweep.txt "${script}")
execute_process(
  COMMAND ${PROGRAM} --headless --size ${WINDOW} --data-dir ${WORK}/data --script ${WORK}/sweep.txt
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${WORK}/dump.txt
  ERROR_FILE ${WORK}/errors.txt
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the reading sweep of levels ${FIRST} to ${LAST} failed (${result}); see ${WORK}/dump.txt")
endif()
execute_process(
  COMMAND awk -v first=${FIRST} -v last=${LAST} -f ${CMAKE_CURRENT_LIST_DIR}/ReadingCheck.awk ${WORK}/dump.txt
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "levels ${FIRST} to ${LAST} do not grow with the text size")
endif()
