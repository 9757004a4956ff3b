# clashfield-sim --mission N --army FILE: a small army on mission 1 gives one line of JSON
# with an outcome and the placement rules applied; a malformed army exits 2 with one error line.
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

execute_process(COMMAND ${SIM} --mission 1 --army ${DIR}/malformed_army.json
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${err}" err)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR err STREQUAL "" OR err MATCHES "\n" OR NOT err MATCHES "element 1")
  message(FATAL_ERROR "malformed army: exit ${rc}, stdout '${out}', stderr '${err}'")
endif()
