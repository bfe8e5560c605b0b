#!/usr/bin/env bash
# The Debian package as a user gets it: builds it (./build.sh package) unless
# a .deb is given, unpacks it with dpkg-deb -x into a temporary folder and
# checks from there that the programs run and carry the project's version,
# that the desktop entry, metainfo and manual pages validate, that the bash
# completion completes, that the programs have no RPATH, and that lintian
# finds no error or warning.
#   packaging/package_test.sh [PACKAGE.deb]
# Exit status 0 when every check passes, 1 when one fails, 77 when a tool it
# needs is not installed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

for tool in dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate \
  man col file readelf strings cpack scdoc; do
  if ! command -v "$tool" >/dev/null; then
    echo "package test skipped: $tool is not installed" >&2
    exit 77
  fi
done

failures=0
pass() { echo "ok - $1"; }
fail() {
  echo "not ok - $1"
  failures=$((failures + 1))
}
# check DESCRIPTION COMMAND...: passes when COMMAND succeeds.
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
# same DESCRIPTION ACTUAL EXPECTED
same() {
  if [ "$2" == "$3" ]; then
    pass "$1"
  else
    fail "$1"
    printf '  got:      %s\n  expected: %s\n' "$2" "$3"
  fi
}

# The one version, read where it is set.
version=$(sed -n 's/^set(ORBENTA_VERSION \([^ )]*\))$/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || {
  echo "no set(ORBENTA_VERSION ...) in CMakeLists.txt" >&2
  exit 1
}

deb=${1:-}
if [ -z "$deb" ]; then
  deb=$("$root/build.sh" package | tail -n 1) || {
    echo "not ok - ./build.sh package failed"
    exit 1
  }
fi
echo "# $deb, version $version"
arch=$(dpkg --print-architecture)
same "package file name" "$(basename "$deb")" "orbenta_${version}_${arch}.deb"
same "package version" "$(dpkg-deb -f "$deb" Version)" "$version"
depends=$(dpkg-deb -f "$deb" Depends)
check "dependencies computed from the binaries: $depends" \
  grep -q 'libqt6widgets6 (>= [^)]*)' <<<"$depends"
check "dependencies include libc6 and libstdc++6" \
  grep -q 'libc6 (>=.*libstdc++6 (>=' <<<"$depends"
check "dependencies include Qt's own translations" \
  grep -qw 'qt6-translations-l10n' <<<"$depends"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root" || exit 1
usr=$tmp/root/usr
bin=$usr/bin

# --- The programs -----------------------------------------------------------
for program in orbenta orbenta-convert; do
  check "$program installed as an executable" test -x "$bin/$program"
  dynamic=$(readelf -d "$bin/$program" 2>&1)
  check "$program has no RPATH or RUNPATH" \
    bash -c '! grep -Eq "RPATH|RUNPATH" <<<"$1"' _ "$dynamic"
  check "$program is stripped" \
    bash -c '! readelf -S "$1" | grep -Eq "\.symtab|\.debug_|\.comment"' \
    _ "$bin/$program"
done

same "orbenta-convert --version" "$("$bin/orbenta-convert" --version | head -n 1)" \
  "orbenta-convert (Orbenta) $version"
same "orbenta-convert converts a Julian date" \
  "$("$bin/orbenta-convert" 2455934.06052083)" \
  "$(printf '2455934.06052083\t2012-01-07 13:27:09\t20120107.560\t2455934.06052083\t12007.56052083')"
check "the window's version label is v$version" \
  grep -qaF -x "v$version" <(strings "$bin/orbenta")
if grep -qaF -- '--version' "$bin/orbenta"; then
  # No display: --version must answer without one.
  window_version=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 \
    "$bin/orbenta" --version 2>&1)
  status=$?
  same "orbenta --version exit status" "$status" 0
  check "orbenta --version names $version: $window_version" \
    grep -qE "(^| |v)${version//./\\.}\$" <<<"$(head -n 1 <<<"$window_version")"
else
  echo "# orbenta has no --version option yet: checked its version label only"
fi

# --- Desktop entry and icons -------------------------------------------------
desktop=$usr/share/applications/orbenta.desktop
check "desktop entry validates" desktop-file-validate "$desktop"
# The languages of the window's translations, as the build lists them.
languages=$(sed -n 's/^set(ORBENTA_LANGUAGES \(.*\))$/\1/p' "$root/window/CMakeLists.txt")
check "the build lists the window's languages: $languages" test -n "$languages"
for language in $languages; do
  for key in GenericName Comment Keywords; do
    check "desktop entry has $key[$language]" grep -q "^$key\[$language\]=." "$desktop"
  done
done
categories=$(sed -n 's/^Categories=//p' "$desktop")
main_categories=$(tr ';' '\n' <<<"$categories" | grep -cxE \
  'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility')
same "one main category in '$categories'" "$main_categories" 1
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  same "hicolor ${size}x${size} icon is $size pixels square" \
    "$(file -b "$png" 2>&1 | grep -o '[0-9]* x [0-9]*')" "$size x $size"
done
check "scalable icon" test -s "$usr/share/icons/hicolor/scalable/apps/$icon.svg"

# --- AppStream metadata ------------------------------------------------------
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml 2>/dev/null)
if [ "$(wc -w <<<"$metainfo")" -ne 1 ]; then
  fail "exactly one metainfo file: ${metainfo:-none}"
else
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
  same "metainfo file named after its id" "$(basename "$metainfo")" "$id.metainfo.xml"
  check "metainfo id $id is reverse-DNS" grep -qE '^[a-z0-9-]+(\.[a-z0-9-]+){2,}$' <<<"$id"
  if ! out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
    fail "appstreamcli validate --no-net"
    sed 's/^/  /' <<<"$out"
  else
    pass "appstreamcli validate --no-net"
  fi
  check "metainfo release is $version" \
    grep -qE "<release version=\"${version//./\\.}\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo"
  check "metainfo claims no digit it cannot keep" \
    bash -c '! grep -q "Every digit is exact" "$1"' _ "$metainfo"
  for element in summary description screenshot content_rating; do
    check "metainfo has <$element>" grep -q "<$element" "$metainfo"
  done
  for language in $languages; do
    for element in summary p caption keyword; do
      check "metainfo has <$element xml:lang=\"$language\">" \
        grep -q "<$element xml:lang=\"$language\">" "$metainfo"
    done
  done
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  check "metainfo launches the installed $launchable" \
    test -f "$usr/share/applications/$launchable"
fi

# --- Manual pages ------------------------------------------------------------
help_text=$("$bin/orbenta-convert" --help)
for page in orbenta orbenta-convert; do
  file=$usr/share/man/man1/$page.1.gz
  check "$page.1 installed compressed" gzip -t "$file"
  # As lintian renders a page: every groff warning shows.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  same "man --warnings $page.1" "$warnings" ""
  text=$(MANWIDTH=200 man -l "$file" 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
    check "$page.1 has the section $section" grep -qx "$section" <<<"$text"
  done
  check "$page.1 footer names version $version" \
    grep -qF "Orbenta $version" <<<"$(tail -n 1 <<<"$text")"
done
convert_page=$(MANWIDTH=200 man -l "$usr/share/man/man1/orbenta-convert.1.gz" | col -b)
# Every option and notation name of --help is documented in the manual page.
for word in $(grep -oE -- '--[a-z]+|-[a-zA-Z],' <<<"$help_text" | tr -d , | sort -u); do
  check "orbenta-convert.1 documents $word" grep -qF -- "$word" <<<"$convert_page"
done
from_names=$("$bin/orbenta-convert" --from=? 2>&1 | sed -n 's/.*(valid: \(.*\)).*/\1/p' | tr -d ,)
check "orbenta-convert names the notations of --from: $from_names" test -n "$from_names"
for name in $from_names mjd yday unix age; do
  check "orbenta-convert.1 documents the notation $name" grep -qE "^ +$name\$" <<<"$convert_page"
done
for status in 0 1 2; do
  check "orbenta-convert.1 documents exit status $status" \
    grep -qE "^ +$status\$" <<<"$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$convert_page")"
done
check "orbenta-convert.1 has the section ENVIRONMENT" grep -qx ENVIRONMENT <<<"$convert_page"
for variable in TZ LANG LC_ALL; do
  check "orbenta-convert.1 names $variable under ENVIRONMENT" grep -qw "$variable" \
    <<<"$(sed -n '/^ENVIRONMENT/,/^[A-Z]/p' <<<"$convert_page")"
done
window_page=$(MANWIDTH=200 man -l "$usr/share/man/man1/orbenta.1.gz" | col -b)
check "orbenta.1 has the section FILES" grep -qx FILES <<<"$window_page"
check "orbenta.1 names the settings file" grep -qF Orbenta.conf <<<"$window_page"
for status in 0 1 2; do
  check "orbenta.1 documents exit status $status" \
    grep -qE "^ +$status\$" <<<"$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$window_page")"
done

# --- bash completion ---------------------------------------------------------
completion=$usr/share/bash-completion/completions/orbenta-convert
# complete WORD...: what the completion offers for the last word, the words
# split as bash splits them (an '=' on its own when COMP_WORDBREAKS has it).
complete_words() {
  bash --norc --noprofile -c '
    source "$1" || exit 1
    registration=$(complete -p orbenta-convert) || exit 1
    function=$(sed -n "s/.*-F \([^ ]*\) .*/\1/p" <<<"$registration")
    shift
    COMP_WORDS=(orbenta-convert "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    "$function" orbenta-convert "${COMP_WORDS[COMP_CWORD]}" \
      "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$completion" "$@"
}
sorted() { tr ' ' '\n' <<<"$*" | sort; }
check "completion loads in bash and registers orbenta-convert" \
  bash --norc --noprofile -c 'source "$1" && complete -p orbenta-convert >/dev/null' \
  _ "$completion"
to_names="$from_names age"
same "completes --to= (split at '=')" "$(complete_words --to = "")" "$(sorted $to_names)"
same "completes --to= (one word)" "$(complete_words --to=)" \
  "$(sorted $(sed 's/[a-z]*/--to=&/g' <<<"$to_names"))"
same "completes --to LIST after the last comma" "$(complete_words --to iso,mjd,ju)" \
  "iso,mjd,julian"
same "completes --to=LIST after the last comma" "$(complete_words --to = norad,a)" "norad,age"
same "completes --as= (split at '=')" "$(complete_words --as = omm-)" \
  "$(sorted omm-json omm-csv omm-xml omm-kvn)"
same "completes -f" "$(complete_words --json -f "")" "$(sorted $from_names)"
for name in $from_names; do
  check "completes --from=${name:0:2} to $name" \
    grep -qx "$name" <<<"$(complete_words --from = "${name:0:2}")"
done
options=$(complete_words --)
for option in $(grep -oE -- '--[a-z][a-z-]*[a-z]' <<<"$help_text" | sort -u) --to --utc; do
  check "completes the option $option" grep -qE -- "^$option=?\$" <<<"$options"
done
short_options=$(complete_words -)
for option in $(grep -oE -- '^ +-[a-zA-Z],' <<<"$help_text" | tr -d ' ,'); do
  check "completes the short option $option" grep -qx -- "$option" <<<"$short_options"
done

# The window's completion, installed beside it.
window_completion=$usr/share/bash-completion/completions/orbenta
window_words() {
  bash --norc --noprofile -c '
    source "$1" || exit 1
    complete -p orbenta >/dev/null || exit 1
    shift
    COMP_WORDS=(orbenta "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _orbenta orbenta "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$window_completion" "$@"
}
check "completion loads in bash and registers orbenta" \
  bash --norc --noprofile -c 'source "$1" && complete -p orbenta >/dev/null' \
  _ "$window_completion"
window_options=$(window_words -)
for option in $("$bin/orbenta" --help | grep -oE -- '(^| )-[a-zA-Z],|--[a-z][a-z-]*[a-z]' | tr -d ' ,' | sort -u); do
  check "completes the window's option $option" grep -qE -- "^$option=?\$" <<<"$window_options"
done
same "completes the window's -style" "$(window_words -style F)" "Fusion"
same "completes the window's --julian-scale=" "$(window_words --julian-scale = t)" \
  "$(sorted tai tdb tt)"

# --- Debian files and lintian -----------------------------------------------
doc=$usr/share/doc/orbenta
check "copyright file in machine-readable form" \
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright"
same "changelog names the version" "$(zcat "$doc/changelog.gz" | head -n 1)" \
  "orbenta ($version) unstable; urgency=medium"
if out=$(lintian --fail-on error,warning "$deb" 2>&1); then
  pass "lintian: no error or warning"
else
  fail "lintian: no error or warning"
  sed 's/^/  /' <<<"$out"
fi

echo "# $failures failed"
[ "$failures" -eq 0 ]
