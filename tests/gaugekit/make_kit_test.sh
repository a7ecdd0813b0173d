#!/usr/bin/env bash
# make_kit_test.sh SOURCE BUILD WORK - `make kit` hands the kit file's path to gaugekit whole, spaces
# and all, and makes the kit of any name into KIT_DIST/kits/NAME/; a kit with faults is refused with
# each of them, and a kit named example or cockpit that is not that example kit, before anything is
# made.
# Everything is written below WORK, removed at the end.
set -uo pipefail
source=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work/my kits" "$work/other"
trap 'rm -rf "$work"' EXIT
cp "$source/kits/example.kit" "$work/other/example.kit"
cp "$source/kits/cockpit.kit" "$work/other/cockpit.kit"
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
make_kit() { make --no-print-directory -C "$source" kit BUILD="$build" KIT="$1" KIT_DIST="$work/dist" 2>&1; }
# The other kits go straight to what `make kit` runs once gaugekit is built: each `make kit` checks
# the whole build first, which on two cores costs a second and more.
make_kit_script() { (cd "$source" && scripts/build/make-kit "$build" "$1" "$work/dist" 2>&1); }
# gaugekit breaks a long message for an 80-column console, its lines after the first indented by
# two: the message whole again.
unwrapped() { sed -e ':a' -e 'N' -e '$!ba' -e 's/\n  / /g' <<<"$1"; }

# Kits made: a path with spaces, and a name that was once a build target's too.
for kit in "my kits/a.kit" "other/example_BATTERY.kit"; do
    name=$(basename "$kit" .kit)
    printf 'switch SPACE_SWITCH SWT00070\nlamp   SPACE_LAMP   follows SPACE_SWITCH\n' >"$work/$kit"
    if [ "$kit" = "my kits/a.kit" ]; then output=$(make_kit "$work/$kit"); else output=$(make_kit_script "$work/$kit"); fi
    status=$?
    [ $status -eq 0 ] || fail "make kit of $kit ended with $status: $output"
    for file in SPACE_SWITCH.gau SPACE_LAMP.gau panel.cfg "$name.panel" "$name.zip"; do
        [ -f "$work/dist/kits/$name/$file" ] || fail "make kit of $kit made no $file: $output"
    done
done

output=$(make_kit_script "$work/other/example.kit")
status=$?
[ $status -ne 0 ] || fail "make kit took a second kit named example"
grep -qF "the kit example is kits/example.kit; give this kit another name" <<<"$output" ||
    fail "make kit refused a second kit named example without saying why: $output"
[ ! -e "$work/dist/kits/example" ] || fail "make kit wrote a folder for the refused kit"
# The same check of the cockpit kit's name, by the script `make kit` runs, without a second build.
output=$(make_kit_script "$work/other/cockpit.kit")
[ $? -ne 0 ] || fail "make kit took a second kit named cockpit"
grep -qF "the kit cockpit is kits/cockpit.kit; give this kit another name" <<<"$output" ||
    fail "make kit refused a second kit named cockpit without saying why: $output"
[ ! -e "$work/dist/kits/cockpit" ] || fail "make kit wrote a folder for the refused cockpit kit"

# A kit with faults on four of its lines: each said as "FILE:LINE: what is wrong", nothing made.
kit="$work/my kits/refused.kit"
printf '%s\n' "switch BATTERY SWT00010" "lamp BATTERY_ON follows BATERY green" "switch PUMP SWT00010" \
    "lamp PUMP_ON SWT00011 purple" "lamp pitot SWT00012" >"$kit"
output=$(make_kit_script "$kit")
status=$?
output=$(unwrapped "$output")
[ $status -ne 0 ] || fail "make kit took a kit with faults"
while IFS= read -r expected; do
    grep -qxF -- "$expected" <<<"$output" || fail "make kit of a kit with faults did not say \"$expected\": $output"
done <<EXPECTED
$kit:2: lamp BATTERY_ON follows BATERY, which is not a switch of this kit
$kit:3: switch PUMP publishes SWT00010 like BATTERY on line 1: two switches of one state name share one position
$kit:4: unknown colour "purple": a lamp is one of red, green, amber, blue, white
$kit:5: bad name "pitot": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter
EXPECTED
[ ! -e "$work/dist/kits/refused" ] || fail "make kit wrote a folder for a kit with faults"

[ $failures -eq 0 ] && echo "make kit: a path with spaces and a name once a build target's made; a kit with faults and second kits named example and cockpit refused"
[ $failures -eq 0 ]
