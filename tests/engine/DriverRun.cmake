# Runs the game's executable as the headless test driver: a script's shot and the final screenshot become PNG
# files; a bad script line stops the run with a message naming it and a non-zero exit status.
#   cmake -DEXECUTABLE=path/to/solitaire -DWORK=scratch/folder -P DriverRun.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_driver script_text)
  file(WRITE ${WORK}/script.txt "${script_text}")
  execute_process(COMMAND ${EXECUTABLE} --headless --size 72x128 --data-dir ${WORK}/data --script script.txt
                          --screenshot last.png
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  set(status ${status} PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

run_driver("tap 36 64\nwait 0.25s\nshot middle.png # after the tap\n")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a good script failed with ${status}: ${errors}")
endif()
foreach(picture middle.png last.png)
  file(READ ${WORK}/${picture} signature LIMIT 4 HEX)
  if(NOT signature STREQUAL "89504e47")
    message(FATAL_ERROR "${picture} is not a PNG")
  endif()
endforeach()

foreach(case "wait 1\njump 3\n|script.txt:2: unknown command 'jump'" "tap 1 x\n|script.txt:1: 'x' is not a number")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 text)
  list(GET parts 1 expected)
  run_driver("${text}")
  if(status EQUAL 0)
    message(FATAL_ERROR "a bad script ended with success")
  endif()
  string(FIND "${errors}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the message \"${expected}\" is missing from: ${errors}")
  endif()
endforeach()
