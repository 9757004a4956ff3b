# The balance report split in three: three shards played by three processes, merged, print
# byte for byte what one run over all the battles prints (and write the same best armies);
# shard sets that are not one run's complete set, and bad shard numbers, exit 2 with one line.
# Run with -DSIM=<clashfield-sim> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/single ${WORK}/merged)
set(run --balance --trials 2 --missions 2-3 --seed 7 --time-limit 120 --jobs 2)

execute_process(COMMAND ${SIM} ${run} --best-armies ${WORK}/single
  RESULT_VARIABLE rc OUTPUT_VARIABLE single ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the single run exited ${rc}: ${err}")
endif()
foreach(i 1 2 3)
  execute_process(COMMAND ${SIM} ${run} --shard ${i}/3 OUTPUT_FILE ${WORK}/shard${i}.json
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "shard ${i}/3 exited ${rc}: ${err}")
  endif()
endforeach()
# Given in any order, with the merge's own content and no other setting.
execute_process(COMMAND ${SIM} --balance-merge ${WORK}/shard3.json ${WORK}/shard1.json ${WORK}/shard2.json
                        --best-armies ${WORK}/merged
  RESULT_VARIABLE rc OUTPUT_VARIABLE merged ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the merge exited ${rc}: ${err}")
endif()
if(NOT merged STREQUAL single)
  message(FATAL_ERROR "the merged report differs from the single run's:\n--- single\n${single}--- merged\n${merged}")
endif()
file(GLOB bests RELATIVE ${WORK}/single ${WORK}/single/*.json)
list(LENGTH bests n)
if(NOT n EQUAL 4)
  message(FATAL_ERROR "the single run wrote ${n} best armies, not 4")
endif()
foreach(f ${bests})
  file(READ ${WORK}/single/${f} a)
  file(READ ${WORK}/merged/${f} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "best army ${f} differs after the merge")
  endif()
endforeach()

# A shard of another run (another seed), and a damaged copy of one.
execute_process(COMMAND ${SIM} --balance --trials 2 --missions 2-3 --seed 8 --time-limit 120 --jobs 2 --shard 2/3
  OUTPUT_FILE ${WORK}/other2.json RESULT_VARIABLE rc ERROR_QUIET)
file(READ ${WORK}/shard1.json text)
string(SUBSTRING "${text}" 0 200 cut)
file(WRITE ${WORK}/cut1.json "${cut}")
file(WRITE ${WORK}/empty.json "{}")

set(cases
  "shard 2/3 is missing|${WORK}/shard1.json,${WORK}/shard3.json"
  "was given already|${WORK}/shard1.json,${WORK}/shard1.json,${WORK}/shard2.json,${WORK}/shard3.json"
  "comes from another run|${WORK}/shard1.json,${WORK}/other2.json,${WORK}/shard3.json"
  "not a balance shard|${WORK}/cut1.json,${WORK}/shard2.json,${WORK}/shard3.json"
  "not a balance shard|${WORK}/empty.json"
  "no shard files given|"
  "none.json: no such file|${WORK}/none.json")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  string(REPLACE "," ";" parts "${parts}")
  list(GET parts 0 expected)
  list(LENGTH parts n)
  set(files "")
  if(n GREATER 1)
    list(SUBLIST parts 1 -1 files)
  endif()
  execute_process(COMMAND ${SIM} --balance-merge ${files} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${expected}" OR NOT out STREQUAL "")
    message(FATAL_ERROR "merge of [${files}]: exit ${rc}, wanted 2 and \"${expected}\"; stderr: ${err} stdout: ${out}")
  endif()
endforeach()
foreach(bad 0/3 4/3 1/0 x/2 2 -1/3)
  execute_process(COMMAND ${SIM} ${run} --shard ${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--shard needs I/N")
    message(FATAL_ERROR "--shard ${bad}: exit ${rc}, wanted 2 with a line on I/N; stderr: ${err}")
  endif()
endforeach()
