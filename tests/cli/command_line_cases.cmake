# Runs the wildkin executable with each command line of the table below and
# checks its exit code and the key words of what it printed.
# cmake -DWILDKIN=<executable> -DWORK=<scratch folder> -P command_line_cases.cmake
#
# A case is "name | arguments | exit code | stream | key words": arguments
# are split at spaces ("<work>" is the scratch folder), stream is out or
# err, and every key word (separated by "&&") must appear there ("!word":
# must not). The cases share
# one data folder and run in order: the bare run makes the saves that the
# reset-progress cases then move aside.

cmake_minimum_required(VERSION 3.25)

set(cases
  "bare run is the headless start scene|<none>|0|out|no display&&headless&&saves: &&scene: Start&&ran 600 frames"
  "version flag|--version|0|out|wildkin 0.1.0"
  "version word|version|0|out|wildkin 0.1.0"
  "help lists the commands|--help|0|out|play&&headless&&scenario&&reset-progress"
  "mistyped command|headles|2|err|unknown command 'headles'&&did you mean 'headless'?"
  "unknown command far from any|frobnicate|2|err|unknown command 'frobnicate'&&--help"
  "mistyped option|headless --sed 3|2|err|unknown option '--sed' for 'headless'&&did you mean '--seed'?"
  "mistyped top-level option|--verison|2|err|unknown option '--verison'&&did you mean '--version'?"
  "short option near no other|headless -x|2|err|unknown option '-x' for 'headless'&&!did you mean"
  "extra argument|headless Meadow|2|err|unexpected argument 'Meadow' for 'headless'"
  "negative seed|headless --seed -1|2|err|--seed&&'-1'&&0 to 4294967295"
  "empty seed|headless --seed=|2|err|--seed&&missing"
  "seed past 32 bits|headless --seed 4294967296|2|err|'4294967296'&&0 to 4294967295"
  "largest seed|headless --seed 4294967295 --seconds 0|0|out|ran 0 frames"
  "seed with letters|demo --seed 12ab|2|err|'12ab'&&0 to 4294967295"
  "negative seconds|headless --seconds -1|2|err|--seconds&&from 0 to 35791394"
  "seconds not a number|demo --seconds soon|2|err|'soon'&&from 0 to 35791394"
  "seconds too long|headless --seconds 1e9|2|err|from 0 to 35791394"
  "seed without a value|headless --seed|2|err|--seed"
  "unknown scene|headless --scene Medow|2|err|unknown scene 'Medow'&&did you mean 'Meadow'?&&scenes of this build: &&GamePlay&&Meadow"
  "scene file missing|headless --scene <work>/none.json|2|err|none.json&&no such file or directory"
  "scene file is a folder|headless --scene <work>/folder.json|2|err|folder.json&&is a directory"
  "content folder missing|headless --content <work>/no-content|2|err|no-content&&is missing"
  "content is a file|scenario --content <work>/plain-file x.json|2|err|plain-file&&not a directory"
  "log file is a folder|headless --log <work>|2|err|log file&&is a directory"
  "scenario file missing|scenario <work>/none.json|2|out|none.json&&no such file or directory&&FAIL"
  "scenario needs a file|scenario|2|err|files is required"
  "data folder cannot hold saves|headless --seconds 0 --data-dir <work>/plain-file|1|out|saves: none&&nothing will be saved"
  "no saves allowed|headless --seconds 0 --data-dir <work>/plain-file --allow-no-saves|0|out|saves: none&&ran 0 frames"
  "autoplay animal out of range|headless --autoplay --animal 3|2|err|--animal&&3"
  "autoplay gives up on a quest|headless --autoplay --quests 1 --quest-seconds 1 --data-dir <work>/auto|1|out|autoplay: quest 1 not finished after 1 s of game time&&autoplay: summary: 0 quests completed"
  "reset not confirmed|reset-progress|1|err|not confirmed&&nothing changed"
  "reset with yes|reset-progress --yes|0|out|moved the saves to&&wildkin.db.reset-"
  "reset with nothing left|reset-progress -y|0|out|no saves&&nothing to reset"
)

if(NOT WILDKIN OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DWILDKIN=<executable> -DWORK=<scratch folder> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/folder.json" "${WORK}/data")
file(WRITE "${WORK}/plain-file" "not a folder\n")
set(ENV{WILDKIN_DATA_DIR} "${WORK}/data")
# The content is the one beside the executable (the build tree's link), as
# for a player.
unset(ENV{WILDKIN_CONTENT_DIR})
# No display, so the bare run is the headless one wherever the tests run.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "<work>" "${WORK}" case "${case}")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 arguments)
  list(GET fields 2 expected_exit)
  list(GET fields 3 stream)
  list(GET fields 4 key_words)
  if(arguments STREQUAL "<none>")
    set(argv "")
  else()
    string(REPLACE " " ";" argv "${arguments}")
  endif()
  execute_process(COMMAND "${WILDKIN}" ${argv}
    INPUT_FILE /dev/null
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 60)
  set(text "${${stream}}")
  set(problems "")
  if(NOT exit_code STREQUAL expected_exit)
    string(APPEND problems "  exit code ${exit_code}, expected ${expected_exit}\n")
  endif()
  string(REPLACE "&&" ";" words "${key_words}")
  foreach(word IN LISTS words)
    if(word MATCHES "^!(.*)")
      string(FIND "${text}" "${CMAKE_MATCH_1}" at)
      if(NOT at EQUAL -1)
        string(APPEND problems "  \"${CMAKE_MATCH_1}\" on std${stream}, which it must not say\n")
      endif()
      continue()
    endif()
    string(FIND "${text}" "${word}" at)
    if(at EQUAL -1)
      string(APPEND problems "  no \"${word}\" on std${stream}\n")
    endif()
  endforeach()
  if(problems)
    math(EXPR failures "${failures} + 1")
    message("FAIL ${name}: wildkin ${arguments}\n${problems}  stdout: ${out}\n  stderr: ${err}")
  else()
    message("ok   ${name}")
  endif()
endforeach()

# The reset kept the saves under a new name rather than deleting them.
file(GLOB kept "${WORK}/data/wildkin.db.reset-*")
if(NOT kept)
  math(EXPR failures "${failures} + 1")
  message("FAIL reset-progress left no wildkin.db.reset-* in ${WORK}/data")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} command line case(s) failed")
endif()
