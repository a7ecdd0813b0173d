#!/usr/bin/env bash
# xp_imports_test.sh LIST-IMPORTS CC EXE... - each Windows program's headers ask for Windows XP (5.1)
# or earlier, and every function it imports must come from a DLL of Windows XP itself and be one
# that XP SP3's platform headers declare: a probe that takes the address of each imported name is
# compiled by CC with _WIN32_WINNT 0x0501, so a function only later versions have (GetTickCount64,
# RegDeleteTreeA...) is undeclared there. Prints each refusal as "EXE: DLL FUNCTION: why" and fails
# when there is any.
set -uo pipefail
list_imports=$1 cc=$2
shift 2

# The DLLs of Windows XP the shipped programs may import; a runtime DLL of the compiler
# (libstdc++, libgcc, libwinpthread) would have to travel with the program.
system_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll shlwapi.dll msvcrt.dll comdlg32.dll ole32.dll version.dll "
# What the MinGW start-up code itself imports from msvcrt.dll: entry points every msvcrt.dll has,
# declared only in the runtime's own internal headers.
startup_imports=" __getmainargs __wgetmainargs __initenv __winitenv __p__commode __p__fmode __set_app_type _amsg_exit _initterm _lock _unlock "

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
failures=0
for exe in "$@"; do
    if ! imports=$("$list_imports" "$exe"); then
        echo "$exe: its imports cannot be read"
        failures=$((failures + 1))
        continue
    fi
    # The loader refuses a program whose headers ask for a later Windows than it is (XP is 5.1).
    version=$("$list_imports" --subsystem "$exe")
    if [ "${version%%.*}" -gt 5 ] || { [ "${version%%.*}" -eq 5 ] && [ "${version#*.}" -gt 1 ]; }; then
        echo "$exe: its headers ask for Windows $version, later than XP's 5.1"
        failures=$((failures + 1))
    fi
    if [ -z "$imports" ]; then
        echo "$exe: imports nothing, which no program linked with a runtime does: the list is wrong"
        failures=$((failures + 1))
        continue
    fi
    {
        printf '#include <%s>\n' windows.h shlwapi.h shellapi.h commdlg.h objbase.h winver.h \
            assert.h ctype.h direct.h errno.h fcntl.h float.h io.h locale.h math.h process.h setjmp.h signal.h \
            stdio.h stdlib.h string.h sys/stat.h time.h wchar.h wctype.h
        echo "void probe(void) {"
    } >"$probe_dir/probe.c"
    declare -A dll_of=()
    while read -r dll function; do
        lower=${dll,,}
        if [[ "$system_dlls" != *" $lower "* ]]; then
            echo "$exe: $dll $function: $dll is not a DLL of Windows XP"
            failures=$((failures + 1))
        elif [[ "$function" == \#* ]]; then
            echo "$exe: $dll $function: imported by ordinal, so no header can vouch for it"
            failures=$((failures + 1))
        elif [ "$lower" = msvcrt.dll ] && [[ "$startup_imports" == *" $function "* ]]; then
            :
        else
            dll_of[$function]=$dll
            # A name the headers make a macro of (__mb_cur_max, _iob) is declared all the same.
            printf '#ifndef %s\n(void)&%s;\n#endif\n' "$function" "$function" >>"$probe_dir/probe.c"
        fi
    done <<<"$imports"
    echo "};" >>"$probe_dir/probe.c"
    "$cc" -fsyntax-only -D_WIN32_WINNT=0x0501 -DWINVER=0x0501 "$probe_dir/probe.c" >"$probe_dir/errors" 2>&1
    compiled=$?
    undeclared=$(grep -o "[‘'][A-Za-z_0-9]*[’'] undeclared" "$probe_dir/errors" | tr -d "‘’'" | cut -d' ' -f1 | sort -u)
    for function in $undeclared; do
        echo "$exe: ${dll_of[$function]:-?} $function: not declared for Windows XP"
        failures=$((failures + 1))
    done
    if [ $compiled -ne 0 ] && [ -z "$undeclared" ]; then
        echo "$exe: the probe did not compile:"
        cat "$probe_dir/errors"
        failures=$((failures + 1))
    fi
    unset dll_of
    echo "$exe: $(wc -l <<<"$imports") imports checked"
done
[ $failures -eq 0 ]
