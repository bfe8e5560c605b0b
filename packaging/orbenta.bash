# bash completion for orbenta                               -*- shell-script -*-

# Completes the options of the window, long and short, the time scales of
# --julian-scale, and the Qt options that take a value (a style for -style,
# a platform for -platform). Needs nothing from the bash-completion package.
_orbenta() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  # "--julian-scale=t": bash splits at the '=' when COMP_WORDBREAKS holds it
  # (words "--julian-scale", "=", "t"), else the word is "--julian-scale=t".
  local prefix=""
  if [[ $cur == "=" ]]; then
    cur=""
  elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  elif [[ $cur == --julian-scale=* ]]; then
    prev=--julian-scale
    cur=${cur#*=}
    prefix=--julian-scale=
  fi
  case $prev in
    --julian-scale)
      COMPREPLY=($(compgen -P "$prefix" -W "utc tai tt tdb gps" -- "$cur"))
      return 0
      ;;
    -style | --style)
      COMPREPLY=($(compgen -W "Fusion Windows" -- "$cur"))
      return 0
      ;;
    -platform | --platform)
      COMPREPLY=($(compgen -W "xcb wayland offscreen" -- "$cur"))
      return 0
      ;;
    -display | -geometry | -qwindowgeometry | -qwindowtitle | -qwindowicon | \
      -stylesheet)
      return 0  # a value of the user's own
      ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "--utc --local --julian-scale= --help --version -h
      -V -style -platform -display -geometry -reverse -stylesheet" -- "$cur"))
    [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2>/dev/null
  fi
  return 0
} && complete -F _orbenta orbenta

# ex: filetype=sh
