# bash completion for lexinstall's long options.
_lexinstall() {
  local cur prev words cword
  _init_completion || return
  case "$prev" in
    --machine|--source|--modules) _filedir -d; return ;;
    --log) _filedir; return ;;
    --lang) COMPREPLY=($(compgen -W "1040 1046 2070" -- "$cur")); return ;;
  esac
  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "--machine --source --modules --unattended --remove --admin --lang --no-desktop-entry --dry-run --verify --json --quiet -q --progress --no-progress --log --help --version" -- "$cur"))
  fi
}
complete -F _lexinstall lexinstall
