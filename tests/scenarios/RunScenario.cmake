# Runs one automation script through the real program, headless, with a fresh data directory.
# A first line "# content: DIR" (relative to the source tree) plays the script on that content.
# A line "# then: FILE" (relative to the source tree) starts the program once more on the same
# data directory and content with that script, as a player who quits and comes back.
# A line "# elsewhere: FILE" plays that script too, on a fresh data directory of its own and the
# same content: a second player's install.
# A line "# runs: N" plays the whole script (with its "then" scripts) N times, each on a fresh
# install, for faults that show only now and then.
# In any of these scripts, a line "# setting: KEY VALUE" runs that start with the build's
# settings but KEY set to the text VALUE (which may be empty), and a line "# killed" says that
# start must end killed by a signal (the store's test stop points do that) instead of exiting 0.
# A line "# options: ..." passes further options to the program (such as --ad-answer no-fill).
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
set(runs 1)
file(STRINGS ${SCRIPT} runs_lines REGEX "^# runs: [0-9]+$")
if(runs_lines MATCHES "^# runs: ([0-9]+)$")
  set(runs ${CMAKE_MATCH_1})
endif()

function(run_script script label)
  set(data ${WORK}/data)
  if(ARGC GREATER 2)
    set(data ${ARGV2})
  endif()
  set(settings_args)
  file(STRINGS ${script} setting_lines REGEX "^# setting: ")
  if(setting_lines)
    file(READ ${SOURCE}/config/settings.json settings)
    foreach(line ${setting_lines})
      if(NOT line MATCHES "^# setting: ([A-Za-z0-9_]+) ?(.*)$")
        message(FATAL_ERROR "${label}: a setting line needs a key: ${line}")
      endif()
      string(JSON settings SET "${settings}" ${CMAKE_MATCH_1} "\"${CMAKE_MATCH_2}\"")
    endforeach()
    get_filename_component(name ${script} NAME_WE)
    file(WRITE ${WORK}/settings-${name}.json "${settings}")
    set(settings_args --settings ${WORK}/settings-${name}.json)
  endif()
  file(STRINGS ${script} killed_lines REGEX "^# killed$")
  execute_process(
    COMMAND ${PROGRAM} --headless --data-dir ${data} ${content_args} ${settings_args} --script ${script}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result)
  if(killed_lines)
    if(result MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${label} was to be killed, but exited (${result})")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "${label} failed (${result})")
  endif()
endfunction()

file(STRINGS ${SCRIPT} then_lines REGEX "^# then: ")
file(STRINGS ${SCRIPT} elsewhere_lines REGEX "^# elsewhere: ")
foreach(run RANGE 1 ${runs})
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  run_script(${SCRIPT} "scenario ${SCRIPT} (run ${run} of ${runs})")
  foreach(line ${then_lines})
    string(REGEX REPLACE "^# then: (.+)$" "\\1" next ${line})
    run_script(${SOURCE}/${next} "scenario ${next} after ${SCRIPT} (run ${run} of ${runs})")
  endforeach()
  foreach(line ${elsewhere_lines})
    string(REGEX REPLACE "^# elsewhere: (.+)$" "\\1" other ${line})
    run_script(${SOURCE}/${other} "scenario ${other} beside ${SCRIPT} (run ${run} of ${runs})"
               ${WORK}/data-elsewhere)
  endforeach()
endforeach()
