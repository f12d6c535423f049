# Checks that the #include lines of src/ follow the module layers; run by the build (cmake -P).
#
#   platform                         operating-system calls, plain types; includes nothing of ours
#   common                           may include platform
#   accounts, stock                  may include common, platform
#   sales                            may include accounts, stock (and what they may)
#   statement, reports, backup       may include accounts, sales, stock (and what they may)
#   quotes                           may include accounts, sales, stock (and what they may)
#   app                              the shell on top: may include anything
#
# Nothing below app includes app. A window that a lower module opens from a higher one (the accounts
# window opens the statement window) is declared in common/ui and defined by the higher module.
# A logic file (outside a ui/ folder) includes no ui/ header: logic builds without QtWidgets.
#
# Beside src/ (with ROOT_DIR set):
#   tests/                           may include anything of src; a logic test (not tst_ui_*) no ui/ header
#   bench/                           may include anything of src but no ui/ header (it links the logic only)
#   restorix/                        includes nothing of src: it shares only the compile settings
# Both forms count: #include "module/…" and #include <module/…>.
#
# Usage: cmake -DSRC_DIR=<src> [-DROOT_DIR=<root>] [-DSTAMP=<file>] -P check_include_direction.cmake
cmake_minimum_required(VERSION 3.20)

set(ALLOWED_platform platform)
set(ALLOWED_common common platform)
set(ALLOWED_accounts accounts common platform)
set(ALLOWED_stock stock common platform)
set(ALLOWED_sales sales accounts stock common platform)
set(ALLOWED_statement statement sales accounts stock common platform)
set(ALLOWED_reports reports sales accounts stock common platform)
set(ALLOWED_backup backup sales accounts stock common platform)
set(ALLOWED_quotes quotes sales accounts stock common platform)
set(ALLOWED_app "*")

if(NOT SRC_DIR)
  message(FATAL_ERROR "SRC_DIR is not set")
endif()

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
list(SORT files)
set(errors "")
foreach(rel IN LISTS files)
  string(REGEX MATCH "^[^/]+" module "${rel}")
  if(module STREQUAL rel)
    string(APPEND errors "\n  src/${rel}: a source file belongs in a module folder")
    continue()
  endif()
  if(NOT DEFINED ALLOWED_${module})
    string(APPEND errors "\n  src/${rel}: module '${module}' has no place in the layer table of cmake/check_include_direction.cmake")
    continue()
  endif()
  set(allowed ${ALLOWED_${module}})
  string(REPLACE ";" ", " allowed_text "${allowed}")
  get_filename_component(dir "${rel}" DIRECTORY)
  set(is_ui FALSE)
  if(rel MATCHES "(^|/)ui/")
    set(is_ui TRUE)
  endif()

  file(STRINGS "${SRC_DIR}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" inc "${line}")
    if(inc MATCHES "\\.moc$" OR inc MATCHES "^ui_")
      continue()
    endif()
    # A path without a folder of ours is beside the including file (quoted) or a library's (<…>).
    string(REGEX MATCH "^[^/]+" first "${inc}")
    if(first STREQUAL inc OR NOT IS_DIRECTORY "${SRC_DIR}/${first}")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<")
        continue()
      endif()
      set(target "${dir}/${inc}")
      string(REGEX MATCH "^[^/]+" first "${target}")
    else()
      set(target "${inc}")
    endif()
    if(NOT allowed STREQUAL "*")
      list(FIND allowed "${first}" found)
      if(found EQUAL -1)
        string(APPEND errors "\n  src/${rel}: includes \"${inc}\" (${module} may include only: ${allowed_text})")
      endif()
    endif()
    if(NOT is_ui AND target MATCHES "(^|/)ui/")
      string(APPEND errors "\n  src/${rel}: logic includes the window header \"${inc}\"")
    endif()
  endforeach()
endforeach()

# tests/, bench/, restorix/: which of src they may reach.
if(ROOT_DIR)
  foreach(top tests bench restorix)
    file(GLOB_RECURSE files RELATIVE "${ROOT_DIR}" "${ROOT_DIR}/${top}/*.h" "${ROOT_DIR}/${top}/*.cpp")
    list(SORT files)
    foreach(rel IN LISTS files)
      get_filename_component(ad "${rel}" NAME)
      set(ui_olabilir FALSE)
      if(top STREQUAL "tests" AND (ad MATCHES "^tst_ui_" OR rel MATCHES "^tests/support/"))
        set(ui_olabilir TRUE)
      endif()
      file(STRINGS "${ROOT_DIR}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" inc "${line}")
        string(REGEX MATCH "^[^/]+" first "${inc}")
        if(first STREQUAL inc OR NOT IS_DIRECTORY "${SRC_DIR}/${first}" OR NOT EXISTS "${SRC_DIR}/${inc}")
          continue() # its own file or a library's
        endif()
        if(top STREQUAL "restorix")
          string(APPEND errors "\n  ${rel}: includes \"${inc}\" (restorix includes nothing of src)")
        elseif(top STREQUAL "bench" AND inc MATCHES "(^|/)ui/")
          string(APPEND errors "\n  ${rel}: includes the window header \"${inc}\" (bench links the logic only)")
        elseif(NOT ui_olabilir AND inc MATCHES "(^|/)ui/")
          string(APPEND errors "\n  ${rel}: includes the window header \"${inc}\" (only window tests may)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endif()
# Which store stands behind depo::ac is the store's own affair: only common/ names the file store.
file(GLOB_RECURSE src_files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
foreach(rel IN LISTS src_files)
  if(rel MATCHES "^common/")
    continue()
  endif()
  file(STRINGS "${SRC_DIR}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]common/depo_dosya\\.h[\">]")
  if(lines)
    string(APPEND errors "\n  src/${rel}: includes the file store (common/depo_dosya.h); take the store from depo::ac (common/depo.h)")
  endif()
endforeach()
# Outside common/ every file reaches the data only through the data store (common/depo.h): it names
# no data file and calls no json_file but its text helpers. The exceptions keep this PC's own files
# (the last account chosen, the reminder's "not again today", the error log) or handle backup
# archives and folders by their members' names.
set(KENDI_DOSYALARI
  accounts/son_secilen_cari.cpp
  reports/vadesi_gecen.cpp
  app/ui/app_main.cpp
  app/ui/veri_konumu_penceresi.cpp
  backup/geri_yukleme.cpp
  backup/yedek_arsivi.cpp
  backup/ui/geri_yukle_penceresi.cpp
  backup/ui/yedekleme_penceresi.cpp)
set(THROUGH_STORE common/depo.h)
foreach(rel IN LISTS src_files)
  if(rel MATCHES "^(common|platform)/")
    continue()
  endif()
  list(FIND KENDI_DOSYALARI "${rel}" kendi)
  if(kendi EQUAL -1)
    list(APPEND THROUGH_STORE "${rel}")
  endif()
endforeach()
foreach(rel IN LISTS THROUGH_STORE)
  if(NOT EXISTS "${SRC_DIR}/${rel}")
    continue()
  endif()
  file(READ "${SRC_DIR}/${rel}" text)
  # json_file's text helpers (valid UTF-8, the stored JSON text) reach no data
  string(REGEX REPLACE "json_file::(gecerli_utf8|dump)\\(" "(" text "${text}")
  string(REPLACE "#include \"common/json_file.h\"" "" text "${text}")
  if(text MATCHES "json_file" OR text MATCHES "\\.(json|txt)\"")
    string(APPEND errors "\n  src/${rel}: reaches a data file itself (json_file or a data file name); use the data store (common/depo.h)")
  endif()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes against the module layers:${errors}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
