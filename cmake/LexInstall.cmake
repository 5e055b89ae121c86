# What `cmake --install` (and scripts/install) puts where, below the prefix:
#   bin/                               lexinstall (and its wizard, lexinstall-wizard),
#                                      dictpick, lexkit, lexmachine
#   share/lexinstall/modules/          the resource-language modules 1040.DLL ...
#                                      (lexinstall finds them there from bin/),
#                                      dictpick's in its subfolder lexipicker/
#   share/lexinstall/examples/kits/    the sample kits, for the README's common uses
#   share/man/man1/                    one page per program, made from its --help
#                                      (for each program with docs/man/PROGRAM.h2m)
#   share/bash-completion/completions/ subcommand and option completion
#   share/doc/lexinstall/              the programs' pages
# Included at the end of the top CMakeLists.txt, when every target exists: a
# program that is not built here (no GUI, or not written yet) is left out.
include(GNUInstallDirs)

set(LEX_PROGRAMS)
foreach(program lexinstall lexinstall-wizard dictpick lexkit lexmachine)
  if(TARGET ${program})
    list(APPEND LEX_PROGRAMS ${program})
  endif()
endforeach()
install(TARGETS ${LEX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET lexlanguagemodules)
  install(FILES ${LEX_MODULES_DIR}/1040.DLL ${LEX_MODULES_DIR}/1046.DLL ${LEX_MODULES_DIR}/2070.DLL
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lexinstall/modules)
  install(FILES ${LEX_PICKER_MODULES_DIR}/1040.DLL ${LEX_PICKER_MODULES_DIR}/1046.DLL
                ${LEX_PICKER_MODULES_DIR}/2070.DLL
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lexinstall/modules/lexipicker)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/kits DESTINATION ${CMAKE_INSTALL_DATADIR}/lexinstall/examples)
install(FILES ${PROJECT_SOURCE_DIR}/docs/lexinstall.md ${PROJECT_SOURCE_DIR}/docs/lexkit.md
              ${PROJECT_SOURCE_DIR}/docs/dictpick.md
              ${PROJECT_SOURCE_DIR}/docs/lexmachine.md ${PROJECT_SOURCE_DIR}/docs/kit-manifest.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)

foreach(program IN LISTS LEX_PROGRAMS)
  set(completion ${PROJECT_SOURCE_DIR}/tools/completion/${program}.bash)
  if(EXISTS ${completion})
    install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
  endif()
endforeach()

# Man pages from the programs' own --help and --version, so that they cannot
# drift from what the programs accept; each page's extra sections (exit codes,
# files, see also) come from docs/man/PROGRAM.h2m.
# Fuzzing builds have no use for them.
set(man_pages_default ON)
if(LEX_FUZZ)
  set(man_pages_default OFF)
endif()
option(LEX_MAN_PAGES "Make the man pages with help2man" ${man_pages_default})
if(LEX_MAN_PAGES)
  find_program(LEX_HELP2MAN help2man)
endif()
if(LEX_MAN_PAGES AND NOT LEX_HELP2MAN)
  message(WARNING "help2man is missing (scripts/bootstrap installs it): no man pages are made")
elseif(LEX_MAN_PAGES)
  set(pages)
  foreach(program IN LISTS LEX_PROGRAMS)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    set(include ${PROJECT_SOURCE_DIR}/docs/man/${program}.h2m)
    # A program gets its page once docs/man/PROGRAM.h2m says it answers
    # --help and --version on the terminal (a dialog program might open its
    # window instead and stall the build).
    if(NOT EXISTS ${include})
      continue()
    endif()
    set(extra --include=${include})
    # The tools built on CLI11 print every subcommand's help with --help-all.
    set(help_option --help)
    if(program STREQUAL "lexkit" OR program STREQUAL "lexmachine")
      set(help_option --help-all)
    endif()
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              timeout 120 ${LEX_HELP2MAN} --no-info --no-discard-stderr --help-option=${help_option}
              --version-option=--version --section=1 --source=lexinstall ${extra}
              --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program} ${include}
      COMMENT "Making the man page of ${program}"
      VERBATIM)
    list(APPEND pages ${page})
  endforeach()
  if(pages)
    add_custom_target(lexmanpages ALL DEPENDS ${pages})
    install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()
