# Runs one automation script through the real program, headless, with a fresh data directory.
# A first line "# content: DIR" (relative to the source tree) plays the script on that content.
# A line "# then: FILE" (relative to the source tree) starts the program once more on the same
# data directory and content with that script, as a player who quits and comes back.
# A line "# runs: N" plays the whole script N times, each on a fresh install, for faults that
# show only now and then.
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(content_args)
if(first_line MATCHES "^# content: (.+)$")
  set(content_args --content ${SOURCE}/${CMAKE_MATCH_1})
endif()
set(runs 1)
file(STRINGS ${SCRIPT} runs_lines REGEX "^# runs: [0-9]+$")
if(runs_lines MATCHES "^# runs: ([0-9]+)$")
  set(runs ${CMAKE_MATCH_1})
endif()
foreach(run RANGE 1 ${runs})
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(
    COMMAND ${PROGRAM} --headless --data-dir ${WORK}/data ${content_args} --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} failed on run ${run} of ${runs} (${result})")
  endif()
endforeach()
file(STRINGS ${SCRIPT} then_lines REGEX "^# then: ")
foreach(line ${then_lines})
  string(REGEX REPLACE "^# then: (.+)$" "\\1" next ${line})
  execute_process(
    COMMAND ${PROGRAM} --headless --data-dir ${WORK}/data ${content_args} --script ${SOURCE}/${next}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${next} after ${SCRIPT} failed (${result})")
  endif()
endforeach()
