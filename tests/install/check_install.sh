#!/usr/bin/env bash
# check_install.sh prefix|package BUILD_DIR SOURCE_DIR
#
# Installs the built program into a scratch root, either with cmake --install
# or from the Debian package cpack makes (unpacked with dpkg-deb -x), then
# checks the installed files and runs the installed program headless from an
# unrelated directory: it must build its home from the installed sample and
# show the same main screen as the program in the build tree.
set -euo pipefail
mode=$1
build=$(realpath "$2")
source=$(realpath "$3")
tmp_parent=${ORVANE_TEST_TMP:-${TMPDIR:-/tmp}}
mkdir -p "$tmp_parent"
scratch=$(mktemp -d "$tmp_parent/install-$mode.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "install check ($mode): $*" >&2
    exit 1
}

root=$scratch/root
case $mode in
prefix)
    cmake --install "$build" --prefix "$root/usr" >/dev/null
    ;;
package)
    (cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
    debs=("$scratch"/package/orvane_*.deb)
    [ -f "${debs[0]}" ] || fail "cpack made no orvane_*.deb"
    depends=$(dpkg-deb -f "${debs[0]}" Depends)
    for wanted in libsdl2 libpng console-data; do
        [[ $depends == *"$wanted"* ]] || fail "Depends lacks $wanted: $depends"
    done
    dpkg-deb -x "${debs[0]}" "$root"
    ;;
*)
    fail "unknown mode (prefix or package)"
    ;;
esac
prefix=$root/usr

for file in bin/orvane share/orvane/home/init.cfg share/orvane/home/Mainfont.pkf \
    share/orvane/home/11/dirinfo.cfg share/applications/orvane.desktop \
    share/man/man1/orvane.1.gz; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/orvane" ] || fail "bin/orvane is not executable"
if grep -qF "$source/data" "$prefix/bin/orvane"; then
    fail "the program holds the source tree's data path"
fi

desktop-file-validate "$prefix/share/applications/orvane.desktop" || fail "desktop entry refused"
for size in 32 64 128; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/orvane.png
    [[ $(file -b "$icon") == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
        fail "icon $icon: $(file -b "$icon" 2>&1)"
done

page=$(MANPATH=$prefix/share/man man -w orvane) || fail "man finds no page"
[ "$page" = "$prefix/share/man/man1/orvane.1.gz" ] || fail "man found $page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$scratch/page.txt") || fail "man failed"
[ -z "$warnings" ] || fail "man page warnings: $warnings"
for option in --drive --headless --script --no-mouse --rom-font --dos-emulator --scale \
    --fullscreen --help --version "EXIT STATUS" FILES dblclick F11 Alt+Enter; do
    grep -qF -- "$option" "$scratch/page.txt" || fail "the man page lacks $option"
done

# The main screen, from a directory that is neither tree, with a fresh drive.
cat >"$scratch/main-screen.txt" <<SCRIPT
clock 2026-06-15 10:00:00
wait 2
shot $scratch/installed.png
SCRIPT
mkdir -p "$scratch/elsewhere" "$scratch/drive" "$scratch/build-drive"
(cd "$scratch/elsewhere" && "$prefix/bin/orvane" --headless --script ../main-screen.txt \
    --drive "C=$scratch/drive" 2>"$scratch/stderr.txt") ||
    fail "the installed program ended with status $?: $(cat "$scratch/stderr.txt")"
grep -qF "a copy of $prefix/share/orvane/home" "$scratch/stderr.txt" ||
    fail "the first run did not use the installed sample: $(cat "$scratch/stderr.txt")"
cmp -s "$source/data/home/init.cfg" "$scratch/drive/orvane/init.cfg" ||
    fail "the new home's init.cfg differs from the sample's"
[[ $(file -b "$scratch/installed.png") == "PNG image data, 640 x 480,"* ]] ||
    fail "no graphics screen: $(file -b "$scratch/installed.png")"

sed "s|installed.png|built.png|" "$scratch/main-screen.txt" >"$scratch/built-screen.txt"
"$build/orvane" --headless --script "$scratch/built-screen.txt" \
    --drive "C=$scratch/build-drive" >/dev/null 2>&1 ||
    fail "the build tree's program ended with status $?"
cmp -s "$scratch/installed.png" "$scratch/built.png" ||
    fail "the installed program's main screen differs from the build tree's"
echo "install check ($mode): ok"
