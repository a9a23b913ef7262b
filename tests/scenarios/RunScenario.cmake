# Runs one automation script through the real program, headless, with a fresh data directory.
# A first line "# content: DIR" (relative to the source tree) plays the script on that content.
# A line "# then: FILE" (relative to the source tree) starts the program once more on the same
# data directory and content with that script, as a player who quits and comes back.
# A line "# options: ..." passes further options to the program (such as --ad-answer no-fill).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(content_args)
if(first_line MATCHES "^# content: (.+)$")
  set(content_args --content ${SOURCE}/${CMAKE_MATCH_1})
endif()
file(STRINGS ${SCRIPT} option_lines REGEX "^# options: ")
foreach(line ${option_lines})
  string(REGEX REPLACE "^# options: (.+)$" "\\1" options ${line})
  separate_arguments(options UNIX_COMMAND "${options}")
  list(APPEND content_args ${options})
endforeach()
execute_process(
  COMMAND ${PROGRAM} --headless --data-dir ${WORK}/data ${content_args} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (${result})")
endif()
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
