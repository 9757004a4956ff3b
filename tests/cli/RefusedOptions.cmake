# clashfield-sim refuses values that would slip through a loose parse: each case
# must exit 2 with one line on standard error that names what was wrong.
# Run with -DSIM=<clashfield-sim> -DDIR=<this folder> -DARMY=<a valid army file>.
set(cases
  "--script,${DIR}|is a folder"
  "--frame-time,nan,--scene,0|--frame-time"
  "--frame-time,0.016x,--scene,0|--frame-time"
  "--frames,many,--scene,0|--frames"
  "--mission,1,--army,${ARMY},--time-limit,nan|--time-limit"
  "--mission,1,--army,${ARMY},--frame-time,inf|--frame-time"
  "--mission,1,--army,${DIR}/wide_troop_army.json|element 0: \"troop\" must be an index"
  "--mission,1,--army,${DIR}|is a folder"
  "--mission,1,--army,${ARMY},--hash-every,abc|--hash-every"
  "--mission,1,--army,${ARMY},--hash-every,-1|--hash-every"
)
foreach(c IN LISTS cases)
  # "ARG,ARG,...|EXPECTED": the arguments, then a pattern the error line must match.
  string(FIND "${c}" "|" bar)
  string(SUBSTRING "${c}" 0 ${bar} args)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${c}" ${after} -1 expect)
  string(REPLACE "," ";" parts "${args}")
  execute_process(COMMAND ${SIM} --memory-prefs --quiet ${parts}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(STRIP "${err}" err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${expect}" OR err MATCHES "\n")
    message(FATAL_ERROR "clashfield-sim ${parts}: exit ${rc}, stderr '${err}' (expected status 2 and '${expect}')")
  endif()
endforeach()
