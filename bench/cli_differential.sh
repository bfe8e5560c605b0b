#!/usr/bin/env bash
# Runs two builds of orbenta-convert over the same inputs and compares every
# byte of their output, every message and every exit status: for a change
# that must not change what the program writes. The inputs: a generated
# catalogue (make_catalogue.py) and its first OMM_COUNT sets as OMM records
# in each encoding (make_omm.py), damaged copies of each (cut, bytes
# changed, invalid UTF-8, control characters), the texts of every notation
# with and without --from, the files of tests/data, and the errors (no such
# file, a directory, usage, a full disk); each with --to every notation
# both programs know before the epoch years (iso to omm, as listed below),
# --json, --header and every --julian-scale, under each locale of LOCALES.
#   bash bench/cli_differential.sh BEFORE_PROGRAM AFTER_PROGRAM [COUNT]
#        [OMM_COUNT]
# LOCALES (default "C de_DE.UTF-8 fi_FI.UTF-8") names the locales;
# KEEP_DIFFS=DIR keeps the output and messages of both sides of each case
# that differs in DIR (N.out.before, N.err.after, ...). Prints a
# line per case that differs and a count at the end; exit status 1 when any
# differs. The age column and --now depend on the clock and are compared by
# their shape only (the number of lines and fields).
set -euo pipefail

before=$(realpath "${1:?usage: cli_differential.sh BEFORE AFTER [COUNT] [OMM_COUNT]}")
after=$(realpath "${2:?usage: cli_differential.sh BEFORE AFTER [COUNT] [OMM_COUNT]}")
count=${3:-1000000}
omm_count=${4:-200000}
locales=${LOCALES:-C de_DE.UTF-8 fi_FI.UTF-8}
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../tests/data
python=/usr/bin/python3
[ -x "$python" ] || python=python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=0
differing=0

# run_side SIDE INPUT OUTPUT ARGS...: runs the program of SIDE (before or
# after) with INPUT on standard input (- for none) and standard output into
# OUTPUT ("shape": the count of lines of each number of fields; "full":
# /dev/full); leaves out.SIDE, err.SIDE and status.SIDE in the work folder.
run_side() {
  local side=$1 input=$2 output=$3
  shift 3
  local program=$before status=0
  [ "$side" = after ] && program=$after
  [ "$input" = - ] && input=/dev/null
  case $output in
    shape)
      env LC_ALL="$locale" "$program" "$@" <"$input" 2>"$work/err.$side" |
        awk -F'\t' '{ print NF }' | sort | uniq -c >"$work/out.$side" ;;
    full)
      : >"$work/out.$side"
      env LC_ALL="$locale" "$program" "$@" <"$input" >/dev/full \
        2>"$work/err.$side" || status=$? ;;
    *)
      env LC_ALL="$locale" "$program" "$@" <"$input" >"$work/out.$side" \
        2>"$work/err.$side" || status=$? ;;
  esac
  echo "$status" >"$work/status.$side"
}

# compare_case NAME INPUT OUTPUT ARGS...: runs both sides; says so when
# their output, messages or status differ.
compare_case() {
  local name=$1 input=$2 output=$3
  shift 3
  run_side before "$input" "$output" "$@"
  run_side after "$input" "$output" "$@"
  cases=$((cases + 1))
  local what
  for what in out err status; do
    if ! cmp -s "$work/$what.before" "$work/$what.after"; then
      differing=$((differing + 1))
      echo "DIFFERS [$locale] $name ($output): $*"
      if [ -n "${KEEP_DIFFS:-}" ]; then
        mkdir -p "$KEEP_DIFFS"
        local side
        for side in before after; do
          cp "$work/out.$side" "$KEEP_DIFFS/$differing.out.$side"
          cp "$work/err.$side" "$KEEP_DIFFS/$differing.err.$side"
        done
      fi
      diff "$work/err.before" "$work/err.after" | head -n 6 || true
      diff "$work/out.before" "$work/out.after" | head -n 6 || true
      return
    fi
  done
}

# run_case NAME INPUT ARGS...: every byte of output and messages, the
# status. shape_case: the output's shape only (outputs that name the time
# of the run). full_case: standard output on a full disk.
run_case() { compare_case "$1" "$2" bytes "${@:3}"; }
shape_case() { compare_case "$1" "$2" shape "${@:3}"; }
full_case() { compare_case "$1" "$2" full "${@:3}"; }

"$python" "$here/make_catalogue.py" "$work/catalogue.tle" "$count" >/dev/null
head -n $((3 * omm_count)) "$work/catalogue.tle" >"$work/omm.tle"
encodings="json csv xml kvn"
for e in $encodings; do
  "$python" "$here/make_omm.py" "$work/omm.tle" "$e" "$work/$e"
  cat "$work/$e.head" "$work/$e.body" "$work/$e.tail" >"$work/records.$e"
  head -n 40000 "$work/records.$e" >"$work/start.$e"
done

# Damaged copies: cut at a few places, bytes changed, invalid UTF-8 and
# control characters put in, line ends changed; a long line.
"$python" - "$work" $encodings tle <<'PY'
import random
import sys

work, kinds = sys.argv[1], sys.argv[2:]
rng = random.Random(20240613)
for kind in kinds:
    path = work + ('/omm.tle' if kind == 'tle' else '/records.' + kind)
    with open(path, 'rb') as f:
        whole = f.read(3_000_000)
    for n in range(6):
        text = bytearray(whole)
        if n == 0:
            text = text[:rng.randrange(len(text))]
        elif n == 1:
            for _ in range(200):
                text[rng.randrange(len(text))] = rng.randrange(256)
        elif n == 2:
            for _ in range(100):
                i = rng.randrange(len(text))
                text[i:i] = rng.choice([b'\xff', b'\xc3', b'\xe2\x82', b'\xed\xa0\x80',
                                        b'\t', b'\x1b[2J', b'\x00', b'\r', b'\x7f'])
        elif n == 3:
            text = text.replace(b'\n', b'\r\n')
            text = b'\xef\xbb\xbf' + text
        elif n == 4:
            for _ in range(50):
                i = rng.randrange(len(text))
                j = min(len(text), i + rng.randrange(1, 300))
                del text[i:j]
        else:
            i = rng.randrange(len(text))
            text[i:i] = b'9' * (3 << 20)
        with open('%s/damaged-%s-%d' % (work, kind, n), 'wb') as f:
            f.write(text)
PY

# The texts of every notation, taken from the first sets' epochs, then
# with blanks around them, damaged, and of no notation.
head -n 60000 "$work/omm.tle" >"$work/texts.tle"
"$before" --tle "$work/texts.tle" --to iso,fractional,julian,norad,mjd,yday,unix,omm \
  >"$work/columns.tsv"
"$python" - "$work" <<'PY'
import random
import sys

work = sys.argv[1]
rng = random.Random(7)
names = ['iso', 'fractional', 'julian', 'norad', 'mjd', 'yday', 'unix', 'omm']
columns = {n: [] for n in names}
for line in open(work + '/columns.tsv', encoding='utf-8'):
    fields = line.rstrip('\n').split('\t')[2:]
    for n, v in zip(names, fields):
        if v:
            columns[n].append(v)
extras = ['', ' ', 'hello', '2455934.5x', '2012-13-07 12:00', '2455934,3',
          '\xe9t\xe9', '9' * 400, '1e12', '-1000000000000', '99999999999999',
          '2012-01-07 13:27:09+05:00', '2012-01-07T13:27:09Z', '2012-366',
          '2011-366', '0000-01-01', '9999-12-31 23:59:59.999', '1721425.5',
          '5373484.5', '57001.00000000', '56365.99999999', '\t2455934.5\t',
          '2455934.5\\', 'it\'s a "quote" \x1b[2J', '2016-12-31 23:59:60',
          '2016-366T23:59:60.5Z', '1325942829.5', '-0.5', ' 0 ']
for n in names + ['all']:
    values = sum(columns.values(), []) if n == 'all' else columns[n]
    rng.shuffle(values)
    out = []
    for v in values[:4000]:
        r = rng.random()
        if r < 0.1:
            v = '  ' + v + ' '
        elif r < 0.15:
            i = rng.randrange(len(v))
            v = v[:i] + rng.choice('x.:- 9\t') + v[i + 1:]
        out.append(v)
    out += extras
    rng.shuffle(out)
    with open('%s/texts-%s' % (work, n), 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')
with open(work + '/texts-bad', 'wb') as f:
    f.write(b'2455934.5\xff\n\xc3\xa9t\xc3\xa9\n2455934.5\r\n12007.5\r'
            b'\xef\xbb\xbf2455934.5\n' + b'2455934.' + b'0' * (3 << 20) +
            b'\n2012-01-08 ' + b'1' * (2 << 20) + b'\n\x00\n2455934.5')
PY
: >"$work/empty"
printf '2455934.5\n' >"$work/one"

notations="iso fractional julian norad mjd yday unix omm"
scales="utc tai tt tdb gps"
all_to=iso,fractional,julian,norad,mjd,yday,unix,omm
for locale in $locales; do
  # Texts, recognised by their shape and with --from.
  run_case "texts" "$work/texts-all"
  run_case "texts, json" "$work/texts-all" --json
  run_case "texts, header" "$work/texts-all" --header --to "$all_to"
  run_case "texts, damaged" "$work/texts-bad"
  run_case "texts, damaged, mjd" "$work/texts-bad" --from mjd --json
  for n in $notations; do
    run_case "texts of $n" "$work/texts-$n" --to "$all_to"
    run_case "texts of $n, --from" "$work/texts-$n" --from "$n" --to "$all_to"
    run_case "texts of $n, --from, json" "$work/texts-$n" --from "$n" --json
  done
  for s in $scales; do
    run_case "texts, scale $s" "$work/texts-all" --julian-scale "$s" --to "$all_to"
    for n in julian mjd unix; do
      run_case "texts of $n, scale $s" "$work/texts-$n" --from "$n" \
        --julian-scale "$s" --to "$all_to"
    done
  done
  run_case "arguments" - 2455934.5 12007.50000000 abc "" "2012-01-07 13:27:09" \
    --from julian 2455934.5 " 2455934.5"
  run_case "arguments, long" - "$(head -c 200 /dev/zero | tr '\0' 9)"
  # Catalogue.
  run_case "tle" - --tle "$work/catalogue.tle"
  run_case "tle, json" - --tle "$work/catalogue.tle" --json
  run_case "tle, header" - --tle "$work/catalogue.tle" --header -j
  run_case "tle, header tsv" - --tle "$work/catalogue.tle" --header --to "$all_to"
  for n in $notations; do
    run_case "tle --to $n" - --tle "$work/catalogue.tle" --to "$n"
  done
  for s in $scales; do
    run_case "tle, scale $s" - --tle "$work/omm.tle" --julian-scale "$s" --to "$all_to"
  done
  run_case "tle from standard input" "$work/omm.tle" --tle - --json
  shape_case "tle, age" "$work/omm.tle" --tle - --to julian,age
  # OMM files.
  for e in $encodings; do
    run_case "omm $e" - --omm "$work/records.$e" --to "$all_to"
    run_case "omm $e, json" - --omm "$work/records.$e" --json --to "$all_to"
    run_case "omm $e, header" - --omm "$work/records.$e" --header
    run_case "omm $e, standard input" "$work/records.$e" --omm -
    run_case "tle given omm $e" - --tle "$work/records.$e"
    run_case "tle given omm $e, standard input" "$work/records.$e" --tle -
    run_case "omm $e as texts" "$work/start.$e"
    run_case "omm $e as texts, --from omm" "$work/start.$e" --from omm
    for s in $scales; do
      run_case "omm $e, scale $s" - --omm "$work/records.$e" --julian-scale "$s" \
        --to julian,mjd,norad
    done
    shape_case "omm $e, age" "$work/records.$e" --omm - --to julian,age
  done
  run_case "omm given tle" - --omm "$work/omm.tle"
  # Damaged inputs.
  for kind in $encodings tle; do
    for n in 0 1 2 3 4 5; do
      f=$work/damaged-$kind-$n
      run_case "damaged $kind $n, omm" - --omm "$f" --to "$all_to"
      run_case "damaged $kind $n, omm, json" "$f" --omm - --json
      run_case "damaged $kind $n, tle" - --tle "$f" --to "$all_to"
      run_case "damaged $kind $n, texts" "$f" --json
    done
  done
  # The tests' own data.
  while IFS= read -r f; do
    run_case "data $f, omm" - --omm "$f" --to "$all_to"
    run_case "data $f, tle" - --tle "$f" --json
    run_case "data $f, texts" "$f"
  done < <(find "$data" -type f | sort)
  # Errors and the small cases.
  run_case "no such file" - --tle "$work/none"
  run_case "no such omm file" - --omm "$work/none"
  run_case "directory" - --tle /
  run_case "directory, omm" - --omm /
  run_case "directory as standard input" / --tle -
  run_case "directory as standard input, texts" /
  run_case "directory as standard input, omm" / --omm -
  run_case "empty" "$work/empty"
  run_case "empty tle" "$work/empty" --tle -
  run_case "empty omm" "$work/empty" --omm -
  run_case "usage" - --from year 1
  run_case "usage 2" - --tle a --omm b
  run_case "usage 3" - --tle a 2455934.5
  run_case "usage 4" - --julian-scale tcb
  run_case "usage 5" - --to age 2455934.5
  run_case "help" - --help
  run_case "version" - --version
  full_case "full disk, texts" "$work/one"
  full_case "full disk, tle" - --tle "$work/omm.tle"
  full_case "full disk, omm" - --omm "$work/records.csv"
  shape_case "now" "$work/empty" --now
  shape_case "now, utc" "$work/empty" --now --utc --json
done 2>&1

echo "$cases cases, $differing differing"
[ "$differing" -eq 0 ]
