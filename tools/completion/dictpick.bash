# bash completion for dictpick's options.
_dictpick() {
  local cur prev words cword
  _init_completion || return
  case "$prev" in
    --machine|--modules) _filedir -d; return ;;
    --lang) COMPREPLY=($(compgen -W "1040 1046 2070" -- "$cur")); return ;;
    --set) COMPREPLY=($(compgen -W "excel= powerpoint= access= outlook=" -- "$cur")); compopt -o nospace 2>/dev/null; return ;;
  esac
  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "--machine --list --json --set --lang --modules --help --version" -- "$cur"))
  fi
}
complete -F _dictpick dictpick
