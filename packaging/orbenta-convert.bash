# bash completion for orbenta-convert                      -*- shell-script -*-

# Completes the options, long and short, the notation names of --from and
# --to (for --to, the name after the last comma of the list), the time scales
# of --julian-scale, the forms of --as and the file of --tle or --omm. Needs nothing from the
# bash-completion package.
_orbenta_convert() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local option=$prev prefix=""
  # "--to=iso,j": bash splits at the '=' when COMP_WORDBREAKS holds it
  # (words "--to", "=", "iso,j"), else the word is "--to=iso,j".
  if [[ $cur == "=" ]]; then
    cur=""
  elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
    option=${COMP_WORDS[COMP_CWORD-2]}
  elif [[ $cur == --*=* ]]; then
    option=${cur%%=*}
    cur=${cur#*=}
    prefix=$option=
  fi
  [[ $option == "=" ]] && option=$prev

  local from_names="iso fractional julian norad mjd yday unix omm jyear byear decimalyear gpsweek"
  local to_names="iso fractional julian norad mjd yday unix omm jyear byear decimalyear gpsweek age"
  case $option in
    -f | --from)
      COMPREPLY=($(compgen -W "$from_names" -- "$cur"))
      ;;
    --to)
      # A comma-separated list: complete the name after the last comma.
      local head=""
      [[ $cur == *,* ]] && head=${cur%,*},
      COMPREPLY=($(compgen -P "$head" -W "$to_names" -- "${cur##*,}"))
      ;;
    --julian-scale)
      COMPREPLY=($(compgen -W "utc tai tt tdb gps" -- "$cur"))
      ;;
    --as)
      COMPREPLY=($(compgen -W "tle omm-json omm-csv omm-xml omm-kvn" -- "$cur"))
      ;;
    -t | --tle | --omm)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -f -- "$cur"))
      ;;
    *)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--from= --to= --now --utc --tle= --omm=
          --julian-scale= --as= --json --header --leap-seconds --help --version -f -n -t -j -H -h -V" \
          -- "$cur"))
        [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2>/dev/null
      fi
      return
      ;;
  esac
  [[ -n $prefix ]] && COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
  return 0
} && complete -F _orbenta_convert orbenta-convert

# ex: filetype=sh
