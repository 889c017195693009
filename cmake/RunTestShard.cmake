# Runs one shard of the test program, COMMAND (a list: the emulator, if any, then the program
# and its arguments), and fails unless every test of the shard reported a result. Google Test
# writes MARKER when it starts and removes it when the last test has reported, so a test that
# ends the process early, even with status 0, leaves it behind.
cmake_policy(VERSION 3.20)
file(REMOVE ${MARKER})
set(ENV{TEST_PREMATURE_EXIT_FILE} ${MARKER})
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status)
if(EXISTS ${MARKER})
    file(REMOVE ${MARKER})
    message(FATAL_ERROR "the test process ended (status ${status}) before every test of its shard had reported")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the test process ended with status ${status}")
endif()
