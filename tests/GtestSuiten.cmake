# One ctest test per GoogleTest suite instead of one per test: a test
# program whose every process pays for a costly start (an application object,
# fonts, Qt's translations) runs each suite in one process, with the gtest
# filter "Suite.*". ctest names the test after the suite, so `ctest -R` still
# selects suites; the gtest output in the log names the test that failed.
#
# Like gtest_discover_tests, the list is read from the built program, after
# every build, or, with CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST
# (the Windows builds), when ctest starts and the program is newer than the
# list: a program built for another system runs through
# CMAKE_CROSSCOMPILING_EMULATOR (Wine), which needs the libraries the build
# puts beside it only after the build. The file it writes is included when
# ctest runs.
#
#   zw_gtest_suiten(<target> [LABELS <label>...] [ENVIRONMENT <VAR=wert>...])
#
# A suite whose every test skipped ends with 77 (see tests/ui/main.cpp) and is
# shown as skipped; a suite with a failure fails, even if others skipped.

if(CMAKE_SCRIPT_MODE_FILE)
    # Script mode: PROGRAMM, AUSGABE and PARAMETER come with -D. PARAMETER
    # sets EMULATOR (a list, empty for a native build) and EIGENSCHAFTEN (the
    # test properties, which may contain semicolons).
    cmake_policy(VERSION 3.25)
    include("${PARAMETER}")
    # Into files, not pipes: under Wine the first program with windows starts
    # Wine's desktop process, which inherits its output and keeps a pipe open
    # long after the program has ended.
    execute_process(
        COMMAND ${EMULATOR} "${PROGRAMM}" --gtest_list_tests
        OUTPUT_FILE "${AUSGABE}.liste"
        ERROR_FILE "${AUSGABE}.fehler"
        RESULT_VARIABLE rc
        TIMEOUT 120)
    file(READ "${AUSGABE}.liste" liste)
    file(READ "${AUSGABE}.fehler" fehler)
    file(REMOVE "${AUSGABE}.liste" "${AUSGABE}.fehler")
    if(NOT rc EQUAL 0)
        file(REMOVE "${AUSGABE}")
        message(FATAL_ERROR "${PROGRAMM} --gtest_list_tests: ${rc}\n${liste}\n${fehler}")
    endif()
    # The test left where the list could not be read when ctest started: it
    # fails even if the list can be read now, for the suites did not run.
    if(GESCHEITERT)
        message(FATAL_ERROR "Die Liste der Suiten von ${PROGRAMM} war beim Start von ctest "
                            "nicht zu lesen; ctest noch einmal starten.")
    endif()
    # A Windows program writes its lines with CR LF.
    string(REPLACE "\r" "" liste "${liste}")
    string(REPLACE ";" "," liste "${liste}")
    string(REPLACE "\n" ";" zeilen "${liste}")
    set(aufruf "")
    foreach(teil IN LISTS EMULATOR)
        string(APPEND aufruf "[==[${teil}]==] ")
    endforeach()
    set(inhalt "")
    set(gesehen "")
    foreach(zeile IN LISTS zeilen)
        # Suites stand at the start of a line, their tests indented below.
        if(zeile MATCHES "^([A-Za-z0-9_/]+)\\.")
            set(suite "${CMAKE_MATCH_1}")
            if(suite IN_LIST gesehen)
                continue()
            endif()
            list(APPEND gesehen "${suite}")
            string(APPEND inhalt
                   "add_test([==[${suite}]==] ${aufruf}[==[${PROGRAMM}]==] [==[--gtest_filter=${suite}.*]==])\n"
                   "set_tests_properties([==[${suite}]==] PROPERTIES ${EIGENSCHAFTEN})\n")
        endif()
    endforeach()
    if(NOT gesehen)
        message(FATAL_ERROR "${PROGRAMM} nennt keine Tests:\n${liste}")
    endif()
    file(WRITE "${AUSGABE}" "${inhalt}")
    return()
endif()

function(zw_gtest_suiten ziel)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;ENVIRONMENT")
    set(eigenschaften "SKIP_RETURN_CODE 77 WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]")
    if(arg_LABELS)
        string(APPEND eigenschaften " LABELS [==[${arg_LABELS}]==]")
    endif()
    if(arg_ENVIRONMENT)
        string(APPEND eigenschaften " ENVIRONMENT [==[${arg_ENVIRONMENT}]==]")
    endif()
    set(parameter "${CMAKE_CURRENT_BINARY_DIR}/${ziel}_suiten_parameter.cmake")
    # Written only when it changes (file(GENERATE)), so that a list read with
    # other parameters is read again, and only then.
    file(GENERATE OUTPUT "${parameter}" CONTENT
         "set(EMULATOR [===[${CMAKE_CROSSCOMPILING_EMULATOR}]===])\nset(EIGENSCHAFTEN [===[${eigenschaften}]===])\n")
    set(tests "${CMAKE_CURRENT_BINARY_DIR}/${ziel}_suiten_tests.cmake")
    set(einbinden "${CMAKE_CURRENT_BINARY_DIR}/${ziel}_suiten_include.cmake")
    set(liste_lesen
        "${CMAKE_COMMAND}" -D "PROGRAMM=$<TARGET_FILE:${ziel}>" -D "AUSGABE=${tests}"
        -D "PARAMETER=${parameter}" -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
    string(CONCAT einschliessen
        "if(EXISTS [==[${tests}]==])\n"
        "  include([==[${tests}]==])\n"
        "else()\n"
        "  add_test(${ziel}_NICHT_GEBAUT ${ziel}_NICHT_GEBAUT)\n"
        "endif()\n")
    if(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE STREQUAL "PRE_TEST")
        set(programm "$<TARGET_FILE:${ziel}>")
        list(JOIN liste_lesen "]==] [==[" befehl)
        set(gescheitert ${liste_lesen})
        list(INSERT gescheitert 1 -D GESCHEITERT=1)
        list(JOIN gescheitert "]==] [==[" gescheitert)
        # A list that cannot be read leaves a test that reads it again and
        # fails with the reason.
        string(CONCAT inhalt
             "if(EXISTS [==[${programm}]==] AND (NOT EXISTS [==[${tests}]==] OR\n"
             "   [==[${programm}]==] IS_NEWER_THAN [==[${tests}]==] OR\n"
             "   [==[${parameter}]==] IS_NEWER_THAN [==[${tests}]==]))\n"
             "  execute_process(COMMAND [==[${befehl}]==] RESULT_VARIABLE rc)\n"
             "  if(NOT rc EQUAL 0)\n"
             "    add_test(${ziel}_LISTE_SCHEITERT [==[${gescheitert}]==])\n"
             "    return()\n"
             "  endif()\n"
             "endif()\n"
             "${einschliessen}")
        file(GENERATE OUTPUT "${einbinden}" CONTENT "${inhalt}")
    else()
        add_custom_command(
            TARGET ${ziel} POST_BUILD
            BYPRODUCTS "${tests}"
            COMMAND ${liste_lesen}
            VERBATIM)
        file(WRITE "${einbinden}" "${einschliessen}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${einbinden}")
endfunction()
