# Install rules that every program of the package shares, so that a second program installs
# the way the first does:
#   sostra_install_program(TARGET)     the executable in bin/, stripped as Debian packages are
#   sostra_install_module(TARGET DIR)  a module the program loads, into DIR, stripped the same way
#   sostra_install_manpage(FILE)       a manual page, gzip -9n, into man/manN/ by its suffix
include_guard(GLOBAL)
include(GNUInstallDirs)

find_program(SOSTRA_GZIP gzip REQUIRED)

# `cmake --install --strip` and CPack (CPACK_STRIP_FILES) strip the installed executable; like
# dh_strip, this also drops the .comment and .note sections, which carry only the compiler's
# version and which lintian reports as unneeded.
function(sostra_strip_installed target destination)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                    --remove-section=.note
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endfunction()

function(sostra_install_program target)
    install(TARGETS ${target})
    sostra_strip_installed(${target} ${CMAKE_INSTALL_BINDIR})
endfunction()

function(sostra_install_module target destination)
    install(TARGETS ${target} LIBRARY DESTINATION ${destination})
    sostra_strip_installed(${target} ${destination})
endfunction()

# The page is compressed at build time with gzip -9n (best compression, no name or time
# stamp, so the package is reproducible) and installed by its section, the digit after its
# last dot: sostra2000.1 goes to share/man/man1/sostra2000.1.gz. The pages are written in
# Italian, the program's only language, and go where every user's man(1) finds them.
function(sostra_install_manpage file)
    get_filename_component(source ${file} ABSOLUTE)
    get_filename_component(name ${source} NAME)
    if(NOT name MATCHES "\\.([1-9])$")
        message(FATAL_ERROR "sostra_install_manpage: ${name} has no section suffix (.1 to .9)")
    endif()
    set(section ${CMAKE_MATCH_1})
    set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${SOSTRA_GZIP} -9n -c ${source} > ${compressed}
        DEPENDS ${source}
        COMMENT "Compressing the manual page ${name}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "manpage_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    # man(1) reads the page without a warning, as lintian does.
    if(SOSTRA_BUILD_TESTS)
        find_program(SOSTRA_MAN man)
        if(SOSTRA_MAN)
            add_test(NAME packaging.manpage_${name}
                COMMAND sh -c "warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \"$0\" --warnings -E UTF-8 -l -Tutf8 -Z \"$1\" 2>&1 >/dev/null); echo \"$warnings\"; test -z \"$warnings\""
                        ${SOSTRA_MAN} ${source})
        endif()
    endif()
endfunction()
