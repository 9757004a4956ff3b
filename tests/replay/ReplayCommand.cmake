# clashfield-sim --replay: a battle recorded by a script run plays back to its hash in two
# processes, and damaged or foreign files, or content that does not exist, each give one
# error line and status 2.
#   cmake -DSIM=... -DSCRIPT=... -DCONTENT=... -DWORK=... -P ReplayCommand.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env CLASHFIELD_DATA_DIR=${WORK}/data
                        ${SIM} --content ${CONTENT} --memory-prefs --quiet --script ${SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recording script failed: ${rc}")
endif()
file(GLOB replays ${WORK}/data/replays/*.cfr)
list(LENGTH replays count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one replay file, found ${count}")
endif()
list(GET replays 0 replay)

set(outputs "")
foreach(run 1 2)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${replay} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^replay: won at step [0-9]+, state hash [0-9a-f]+, as recorded\n$")
    message(FATAL_ERROR "replay run ${run}: status ${rc}, output: ${out}")
  endif()
  list(APPEND outputs "${out}")
endforeach()
list(GET outputs 0 first)
list(GET outputs 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two processes disagree:\n${first}${second}")
endif()

file(READ ${replay} text)
string(LENGTH "${text}" size)
math(EXPR half "${size} / 2")
string(SUBSTRING "${text}" 0 ${half} truncated)
string(REPLACE "clashfield-replay 2" "clashfield-replay 3" otherVersion "${text}")
string(REPLACE "step " "step  " damaged "${text}")
file(WRITE ${WORK}/truncated.cfr "${truncated}")
file(WRITE ${WORK}/version.cfr "${otherVersion}")
file(WRITE ${WORK}/damaged.cfr "${damaged}")
# Sound files whose content does not exist or that no battle could have left (in files/,
# their checksums right), and inputs that are no replay file at all.
execute_process(COMMAND mkfifo ${WORK}/fifo.cfr)
execute_process(COMMAND truncate -s 17M ${WORK}/huge.cfr)
foreach(name unknown_troop unknown_mission beyond_end end_far_away end_overflows paused_for_ever escape_in_record
             paused_past_its_end)
  file(COPY ${CMAKE_CURRENT_LIST_DIR}/files/${name}.cfr DESTINATION ${WORK})
endforeach()
foreach(case "truncated|the file ends early" "version|format version 3, this game reads versions 1 to 2"
             "damaged|the file is damaged" "missing|no such file"
             "unknown_troop|human troop index 99 does not exist" "unknown_mission|mission index 40 does not exist"
             "beyond_end|an action at step 600 lies beyond the battle's end at step 539"
             "end_far_away|an end at step 9223372036854775000, beyond the longest battle"
             "end_overflows|an end at step 9223372036854775807, beyond the longest battle"
             "paused_for_ever|an end at step 100000000, beyond the longest battle"
             "escape_in_record|unknown record \"\\\\x1b\\[31mred\""
             "fifo|is not a regular file" "huge|is larger than 16777216 bytes")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 expected)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${WORK}/${name}.cfr
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  string(REGEX REPLACE "\n$" "" line "${err}")
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR line MATCHES "\n" OR NOT line MATCHES "${expected}")
    message(FATAL_ERROR "${name}: status ${rc}, output '${out}', error '${err}'")
  endif()
endforeach()

# A battle paused past its recorded end stops a bounded way after it, with status 1.
execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${WORK}/paused_past_its_end.cfr
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 1 OR NOT out MATCHES "^replay: not ended by step 3600 \\(the recording ended won at step 3000\\)\n$")
  message(FATAL_ERROR "paused_past_its_end: status ${rc}, output '${out}', error '${err}'")
endif()

# --to STEP prints the state at that step as a straight run's --hash-every line does.
execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${replay} --hash-every 50 RESULT_VARIABLE rc OUTPUT_VARIABLE straight)
foreach(to 50 150)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${replay} --to ${to} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  string(REGEX MATCH "hash ${to} [0-9a-f]+\n" want "${straight}")
  if(NOT rc EQUAL 0 OR want STREQUAL "" OR NOT out STREQUAL want)
    message(FATAL_ERROR "--to ${to}: status ${rc}, '${out}', the straight run's line '${want}'")
  endif()
endforeach()
