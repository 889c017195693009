# zorb_patched_copy(DIR PATCH FILE...): copies the source files into DIR in the build tree and
# applies PATCH there, once, and again whenever the patch changes; the cache keeps the source
# as it came.
function(zorb_patched_copy dir patch)
    set(stamp ${dir}/patched.stamp)
    if(NOT EXISTS ${stamp} OR ${patch} IS_NEWER_THAN ${stamp})
        file(REMOVE_RECURSE ${dir})
        file(COPY ${ARGN} DESTINATION ${dir})
        execute_process(COMMAND patch -p1 --quiet --input ${patch}
            WORKING_DIRECTORY ${dir} RESULT_VARIABLE patched)
        if(NOT patched EQUAL 0)
            message(FATAL_ERROR "${patch} does not apply to the files copied into ${dir}")
        endif()
        file(TOUCH ${stamp})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch})
endfunction()
