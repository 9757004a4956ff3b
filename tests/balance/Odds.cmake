# clashfield-sim --odds: one JSON line with the figures, the same from one worker
# thread as from three, and a clear refusal of what it cannot play.
# Run with -DSIM=<clashfield-sim> -DDIR=<tests/balance>.
foreach(jobs 1 3)
  execute_process(COMMAND ${SIM} --odds --mission 1 --army ${DIR}/mission1_army.json --trials 4 --jobs ${jobs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out_${jobs} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--odds --jobs ${jobs} exited ${rc}: ${err}")
  endif()
endforeach()
if(NOT out_1 STREQUAL out_3)
  message(FATAL_ERROR "the odds depend on the threads:\n${out_1}${out_3}")
endif()
set(num "[0-9.]+")
if(NOT out_1 MATCHES "^{\"winRate\":${num},\"interval\":\\[${num},${num}\\],\"medianDuration\":${num},\"survivors\":${num},\"trials\":4}\n$")
  message(FATAL_ERROR "not one line of odds:\n${out_1}")
endif()

# The sandbox with both armies from one file: orcs marked as such.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/odds_sandbox.json
  "[{\"troop\":8,\"x\":0,\"z\":8},{\"troop\":8,\"x\":2,\"z\":8},{\"troop\":0,\"x\":0,\"z\":-8,\"orc\":true}]")
execute_process(COMMAND ${SIM} --odds --sandbox --army ${CMAKE_CURRENT_BINARY_DIR}/odds_sandbox.json --trials 2
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"trials\":2}")
  message(FATAL_ERROR "--odds --sandbox exited ${rc}: ${out}${err}")
endif()

# Refused: --sandbox without --odds, an "orc" that is not a boolean.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/odds_bad_orc.json "[{\"troop\":8,\"x\":0,\"z\":8,\"orc\":1}]")
foreach(args "--sandbox;--army;${DIR}/mission1_army.json"
             "--odds;--mission;1;--army;${CMAKE_CURRENT_BINARY_DIR}/odds_bad_orc.json")
  execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${args}: expected status 2 and no output, got ${rc}: ${out}${err}")
  endif()
endforeach()
