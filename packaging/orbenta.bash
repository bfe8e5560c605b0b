# bash completion for orbenta                               -*- shell-script -*-

# Completes the options of the window, long and short, and the Qt options
# that take a value (a style for -style, a platform for -platform). Needs
# nothing from the bash-completion package.
_orbenta() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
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
    COMPREPLY=($(compgen -W "--utc --local --help --version -h -V -style
      -platform -display -geometry -reverse -stylesheet" -- "$cur"))
  fi
  return 0
} && complete -F _orbenta orbenta

# ex: filetype=sh
