#!/bin/bash
# kit_plan_test.sh PLAN SOURCE_DIR WORK_DIR - gaugekit-plan, the build's native reading of a kit, as
# the build runs it: the files it writes and writes again only when they change, art removed from a
# folder gone from the next run too, a pipe or a folder given as the kit refused at once, art that
# leads out of the kit's folder refused, and a refused kit that writes nothing.
set -u
plan=$1 source=$2 work=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work/kit/own" "$work/outside"
trap 'rm -rf "$work"' EXIT
gen=$work/gen
run() {  # run KIT: the plan of KIT into $gen, its output in $work/out and $work/err
    (cd "$work" && "$plan" "$1" "$gen" kits/t "$source/kinds" "$work/colours") >"$work/out" 2>"$work/err"
}
# The generated colours: the delivered lamp's pictures stand in for a green lamp's.
mkdir -p "$work/colours/green"
cp "$source"/kinds/lamp/resources/*.bmp "$work/colours/green/"
cp "$source/kinds/switch/resources/lever_up.bmp" "$source/kinds/control/resources/klick.wav" "$work/kit/own/"

printf 'switch OWN SWT00001 art=own\nlamp OWN_ON follows OWN green\nlamp FAR SWT00042\n' >"$work/kit/t.kit"
run kit/t.kit || fail "a good kit: exit $? ($(cat "$work/err"))"
[ "$(cat "$work/out")" = "kit/t.kit:3: note: lamp FAR follows SWT00042, which no switch of this kit publishes" ] ||
    fail "the note: $(cat "$work/out")"
for file in kit.cmake kit_modules.inc panel.cfg t.panel modules.txt depends.txt; do
    [ -f "$gen/$file" ] || fail "no $file"
done
[ "$(ls "$gen/art")" = "$(printf 'OWN\nOWN_ON')" ] || fail "art folders: $(ls "$gen/art")"
[ "$(ls "$gen/art/OWN")" = "$(printf 'klick.wav\nlever_up.bmp')" ] || fail "own art: $(ls "$gen/art/OWN")"
cmp -s "$gen/art/OWN/klick.wav" "$source/kinds/control/resources/klick.wav" || fail "the own click is not the file given"
cmp -s "$gen/art/OWN_ON/lit.bmp" "$work/colours/green/lit.bmp" || fail "the green lamp's lit lens"
grep -q '^add_kind_module(KIND switch NAME OWN .* RESOURCE_DIRS "${KIT_ART_DIR}/OWN")$' "$gen/kit.cmake" || fail "kit.cmake"
grep -q '^add_kind_module(KIND lamp NAME FAR .* IMAGE_BASE 0x[0-9A-F]\{8\})$' "$gen/kit.cmake" || fail "kit.cmake of FAR"
[ "$(cat "$gen/modules.txt")" = "$(printf 'OWN\nOWN_ON\nFAR')" ] || fail "modules.txt"
[ "$(head -1 "$gen/depends.txt")" = "$work/kit/t.kit" ] || fail "depends.txt names $(head -1 "$gen/depends.txt")"
grep -qx "$work/kit/own/klick.wav" "$gen/depends.txt" || fail "depends.txt lacks the click"
grep -q '^gauge01=kits/t/OWN_ON!OWN_ON, ' "$gen/t.panel" || fail "t.panel: $(cat "$gen/t.panel")"

# A second run of the same kit writes nothing: no module is made again.
find "$gen" -type f -exec touch -d '2001-01-01 00:00' {} +
run kit/t.kit || fail "the second run: exit $?"
changed=$(find "$gen" -type f -newermt '2001-01-02')
[ -z "$changed" ] || fail "written again: $changed"

# A file taken out of the art folder leaves the module's art; a gauge without art leaves none.
rm "$work/kit/own/klick.wav"
run kit/t.kit || fail "without the click: exit $?"
[ "$(ls "$gen/art/OWN")" = "lever_up.bmp" ] || fail "the removed click stayed: $(ls "$gen/art/OWN")"
printf 'switch OWN SWT00001\nlamp OWN_ON follows OWN\n' >"$work/kit/t.kit"
run kit/t.kit || fail "without art: exit $?"
[ ! -e "$gen/art/OWN" ] && [ ! -e "$gen/art/OWN_ON" ] || fail "art left behind: $(ls "$gen/art")"

# The drawn kinds: every picture gaugekit draws, named as the kind's resources name them, and the
# module call with its settings by their fields (the click of a drawn control comes from the
# controls' own resources, which add_kind_module adds).
printf 'selector SEL SWT00001 OFF,ON start=ON\nannunciator LOW "LOW" when SEL=OFF\n' >"$work/kit/t.kit"
run kit/t.kit || fail "drawn kinds: exit $? ($(cat "$work/err"))"
[ "$(ls "$gen/art")" = "$(printf 'LOW\nSEL')" ] || fail "drawn kinds' art folders: $(ls "$gen/art")"
[ "$(ls "$gen/art/SEL")" = "$(printf 'background.bmp\nblank.bmp\nknob0.bmp\nknob1.bmp')" ] ||
    fail "the selector's pictures: $(ls "$gen/art/SEL")"
[ "$(ls "$gen/art/LOW")" = "$(printf 'background.bmp\nblank.bmp\nlit.bmp')" ] ||
    fail "the annunciator's pictures: $(ls "$gen/art/LOW")"
grep -q '^add_kind_module(KIND selector NAME SEL .* STATE_NAME SWT00001 POSITIONS 2 START 1 IMAGE_BASE 0x[0-9A-F]\{8\} RESOURCE_DIRS "${KIT_ART_DIR}/SEL")$' \
    "$gen/kit.cmake" || fail "kit.cmake of SEL: $(cat "$gen/kit.cmake")"
grep -q '^add_kind_module(KIND annunciator NAME LOW .* TERMS SWT00001=0/2 IMAGE_BASE 0x[0-9A-F]\{8\} RESOURCE_DIRS "${KIT_ART_DIR}/LOW")$' \
    "$gen/kit.cmake" || fail "kit.cmake of LOW: $(cat "$gen/kit.cmake")"

# Refused: each fault on the standard error, exit 1, nothing written.
refused() {  # refused KIT EXPECTED
    rm -rf "$gen"
    run "$1"
    local code=$?
    [ $code -eq 1 ] || fail "$1: exit $code"
    [ "$(cat "$work/err")" = "$2" ] || fail "$1: said \"$(cat "$work/err")\", not \"$2\""
    [ ! -e "$gen" ] || fail "$1: wrote $gen"
}
mkfifo "$work/kit/pipe.kit"
(cd "$work" && timeout 10 "$plan" kit/pipe.kit "$gen" kits/t "$source/kinds" "$work/colours") 2>"$work/err"
[ $? -eq 1 ] || fail "a pipe as the kit file: exit $? (124 is the time-out)"
[ "$(cat "$work/err")" = "kit/pipe.kit: not a plain file but a pipe, a device or a socket: a kit is read from a file" ] ||
    fail "a pipe: $(cat "$work/err")"
mkdir "$work/kit/folder.kit"
refused kit/folder.kit "kit/folder.kit: a folder, not a kit file"
printf 'switch A SWT00001\nswitch TAVR_TOGGLE SWT00002\n' >"$work/kit/t.kit"
refused kit/t.kit 'kit/t.kit:2: bad name "TAVR_TOGGLE": TAVR_TOGGLE.gau would replace the delivered module of that name in the simulator'"'"'s Gauges folder'
cp "$source/kinds/lamp/resources/lit.bmp" "$work/outside/"
ln -s "$work/outside" "$work/kit/linked"
printf 'lamp L SWT00001 art=linked\n' >"$work/kit/t.kit"
refused kit/t.kit 'kit/t.kit:1: art folder "linked" leads out of the kit file'"'"'s folder'
mkdir -p "$work/kit/a"
ln -s "$work/outside/lit.bmp" "$work/kit/a/lit.bmp"
printf 'lamp L SWT00001 art=a\n' >"$work/kit/t.kit"
refused kit/t.kit "kit/t.kit:1: a/lit.bmp: not a plain file in the art folder"

printf 'annunciator LOW "THIS LEGEND IS FAR TOO LONG" size=40x20 when SWT00001\n' >"$work/kit/t.kit"
refused kit/t.kit 'kit/t.kit:1: legend "THIS LEGEND IS FAR TOO LONG" does not fit: it needs 110 x 6 pixels, the face has 32 x 14'

"$plan" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments: not exit 2"

if [ $failures -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "gaugekit-plan: every case passed"
