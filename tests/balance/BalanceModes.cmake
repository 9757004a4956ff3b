# clashfield-sim --balance prints the same report whether its battles run on worker threads
# of one process or in one process each.
# Run with -DSIM=<clashfield-sim>.
foreach(mode threads processes)
  set(extra)
  if(mode STREQUAL "processes")
    set(extra --processes)
  endif()
  execute_process(COMMAND ${SIM} --balance --trials 2 --missions 1-2 --jobs 2 ${extra}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out_${mode} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "balance (${mode}) exited ${rc}: ${err}")
  endif()
endforeach()
if(NOT out_threads STREQUAL out_processes)
  message(FATAL_ERROR "the reports differ:\n--- threads\n${out_threads}\n--- processes\n${out_processes}")
endif()
if(NOT out_threads MATCHES "\n1 +[0-9]+ +[0-9]+ \\| [0-2]/2 .*\n2 +[0-9]+ +[0-9]+ \\| [0-2]/2 ")
  message(FATAL_ERROR "not a report of missions 1 and 2:\n${out_threads}")
endif()
