# Runs EXE on SCRIPT (fixture CONTENT) and expects the sanitizer's report and status 70.
execute_process(COMMAND ${EXE} --content ${CONTENT} --memory-prefs --quiet --script ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 120)
if(NOT rc EQUAL 70 OR NOT err MATCHES "heap-buffer-overflow")
  string(SUBSTRING "${err}" 0 2000 head)
  message(FATAL_ERROR "expected a heap-buffer-overflow report and status 70, got status ${rc}:\n${head}")
endif()
