# clashfield-sim --mission N --army FILE: a small army on mission 1 gives one line of JSON
# with an outcome and the placement rules applied, the same in other processes at any frame
# time; a malformed army exits 2 with one error line.
# Run with -DSIM=<clashfield-sim> -DDIR=<this folder>.
execute_process(COMMAND ${SIM} --mission 1 --army ${DIR}/mission1_army.json
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "army run exited ${rc}: ${err}")
endif()
string(STRIP "${out}" out)
string(JSON outcome ERROR_VARIABLE jerr GET "${out}" outcome)
if(jerr)
  message(FATAL_ERROR "standard output is not the outcome JSON (${jerr}): ${out}")
endif()
if(NOT outcome MATCHES "^(won|lost|timeout)$")
  message(FATAL_ERROR "unexpected outcome ${outcome}: ${out}")
endif()
# The locked Shield Bearer and the archer on the orc half are refused, so the militia is
# still affordable: 600 - 4 x 80 - 3 x 70 - 40 leaves 30.
string(JSON placed GET "${out}" placed)
string(JSON moneyLeft GET "${out}" moneyLeft)
string(JSON refused GET "${out}" refused)
string(JSON humans GET "${out}" survivors humans)
string(JSON orcs GET "${out}" survivors orcs)
string(JSON duration GET "${out}" duration)
if(NOT placed EQUAL 8 OR NOT refused EQUAL 2 OR NOT moneyLeft EQUAL 30 OR humans GREATER 8 OR duration LESS_EQUAL 0)
  message(FATAL_ERROR "placement or survivors wrong: ${out}")
endif()
if(outcome STREQUAL "won" AND NOT orcs EQUAL 0)
  message(FATAL_ERROR "a won battle with orcs standing: ${out}")
endif()

# The same battle in other processes, at a slow and a fast window's frame time, with the state
# hash every 120 steps: the same outcome line (its hash included) and the same hashes on the way.
set(first "${out}")
set(trail "")
foreach(frameTime 0.05 0.0069444444444)
  execute_process(COMMAND ${SIM} --mission 1 --army ${DIR}/mission1_army.json --frame-time ${frameTime} --hash-every 120
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "hash [0-9]+ [0-9a-f]+\n" hashes "${out}")
  string(STRIP "${out}" last)
  string(FIND "${last}" "\n" cut REVERSE)
  math(EXPR cut "${cut} + 1")
  string(SUBSTRING "${last}" ${cut} -1 last)
  list(LENGTH hashes count)
  if(NOT rc EQUAL 0 OR count LESS 3 OR NOT hashes MATCHES "^hash 120 " OR NOT last STREQUAL first)
    message(FATAL_ERROR "frame time ${frameTime}: exit ${rc}, ${count} hash lines, output:\n${out}\nfirst run: ${first}")
  endif()
  if(trail STREQUAL "")
    set(trail "${hashes}")
  elseif(NOT trail STREQUAL hashes)
    message(FATAL_ERROR "the hashes on the way differ with the frame time:\n${trail}\n${hashes}")
  endif()
endforeach()

execute_process(COMMAND ${SIM} --mission 1 --army ${DIR}/malformed_army.json
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${err}" err)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR err STREQUAL "" OR err MATCHES "\n" OR NOT err MATCHES "element 1")
  message(FATAL_ERROR "malformed army: exit ${rc}, stdout '${out}', stderr '${err}'")
endif()
