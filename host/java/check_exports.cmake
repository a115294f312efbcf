# cmake -DNM=<nm> -DLIBRARY=<shared library> -P check_exports.cmake
# Fails unless the library's exported functions are exactly JNI_OnLoad and the natives of
# games.core.NativeCall.
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported)
foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^ ]+) ([A-Za-z])" match "${line}")
    set(name ${CMAKE_MATCH_1})
    set(kind ${CMAKE_MATCH_2})
    # Version nodes show as absolute symbols; everything else defined counts.
    if(NOT kind STREQUAL "A")
        list(APPEND exported ${name})
    endif()
endforeach()
list(SORT exported)
set(expected
    JNI_OnLoad
    Java_games_core_NativeCall_CompleteDownloadImage
    Java_games_core_NativeCall_SendBroadCastGameEvent__I
    Java_games_core_NativeCall_SendBroadCastGameEvent__ILjava_lang_String_2
    Java_games_core_NativeCall_UpdateDeviceInfo)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${exported}")
