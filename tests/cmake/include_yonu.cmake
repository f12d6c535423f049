# The include-direction check on a small tree with one fault of each kind, and on the same tree
# without them. Usage: cmake -DCHECK=<check_include_direction.cmake> -DWORK=<folder> -P include_yonu.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")

function(yaz ad icerik)
  file(WRITE "${WORK}/${ad}" "${icerik}\n")
endfunction()

function(denetle beklenen_sonuc)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${WORK}/src -DROOT_DIR=${WORK} -P ${CHECK}
                  RESULT_VARIABLE sonuc ERROR_VARIABLE cikti OUTPUT_VARIABLE cikti2)
  set(cikti "${cikti}${cikti2}" PARENT_SCOPE)
  if(beklenen_sonuc STREQUAL "gecer" AND NOT sonuc EQUAL 0)
    message(FATAL_ERROR "the clean tree was refused:\n${cikti}${cikti2}")
  elseif(beklenen_sonuc STREQUAL "kalir" AND sonuc EQUAL 0)
    message(FATAL_ERROR "the faulty tree passed")
  endif()
endfunction()

# A clean tree: both include forms within the layers, tests and bench reaching into src.
yaz(src/platform/p.h "#pragma once")
yaz(src/common/c.h "#include \"platform/p.h\"\n#include <platform/p.h>\n#include <QString>")
yaz(src/accounts/a.h "#include <common/c.h>\n#include \"a_ic.h\"")
yaz(src/accounts/a_ic.h "#pragma once")
yaz(src/accounts/ui/w.h "#include \"accounts/a.h\"")
yaz(src/app/ui/m.cpp "#include <accounts/ui/w.h>")
yaz(tests/accounts/tst_a.cpp "#include \"accounts/a.h\"\n#include \"test_support.h\"\n#include <QtTest>")
yaz(tests/accounts/tst_ui_w.cpp "#include \"accounts/ui/w.h\"")
yaz(tests/support/test_support.h "#include \"accounts/ui/w.h\"")
yaz(bench/b.cpp "#include <accounts/a.h>\n#include <benchmark/benchmark.h>")
yaz(restorix/r.cpp "#include \"r.h\"\n#include <QApplication>")
yaz(restorix/r.h "#pragma once")
denetle(gecer)

# One fault of each kind.
yaz(src/common/yukari.h "#include <accounts/a.h>")
yaz(src/accounts/mantik.cpp "#include \"accounts/ui/w.h\"")
yaz(tests/accounts/tst_mantik.cpp "#include <accounts/ui/w.h>")
yaz(bench/pencere.cpp "#include \"accounts/ui/w.h\"")
yaz(restorix/ortak.cpp "#include <common/c.h>")
denetle(kalir)
foreach(hata
    "src/common/yukari.h: includes \"accounts/a.h\""
    "src/accounts/mantik.cpp: logic includes the window header \"accounts/ui/w.h\""
    "tests/accounts/tst_mantik.cpp: includes the window header \"accounts/ui/w.h\""
    "bench/pencere.cpp: includes the window header \"accounts/ui/w.h\" (bench links the logic only)"
    "restorix/ortak.cpp: includes \"common/c.h\" (restorix includes nothing of src)")
  string(FIND "${cikti}" "${hata}" yer)
  if(yer EQUAL -1)
    message(FATAL_ERROR "not reported: ${hata}\n${cikti}")
  endif()
endforeach()
string(REGEX MATCHALL "\n  [^\n]*: (logic )?includes [^\n]*" satirlar "${cikti}")
list(LENGTH satirlar adet)
if(NOT adet EQUAL 5)
  message(FATAL_ERROR "5 faults expected, ${adet} reported:\n${cikti}")
endif()
file(REMOVE_RECURSE "${WORK}")
