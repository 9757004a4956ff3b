# Builds the allowed probe (it must compile) and the forbidden one (it must fail on the
# include it may not make, not on anything else).
#   cmake -DBUILD_DIR=... -P ProbeIncludes.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layering_probe_battle_includes_units
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the allowed include failed to build:\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layering_probe_battle_includes_replay
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the battle's library could include a replay header")
endif()
if(NOT "${out}${err}" MATCHES "game/replay/ReplaySystem.h: No such file or directory")
  message(FATAL_ERROR "the forbidden probe failed for another reason:\n${out}${err}")
endif()
