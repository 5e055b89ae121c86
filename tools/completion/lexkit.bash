# bash completion for lexkit: subcommands, their options, files and folders.
_lexkit() {
  local cur prev words cword
  _init_completion || return
  local commands="build dump verify compress expand init manifest diff"
  local command="" i
  for ((i = 1; i < cword; i++)); do
    case " $commands " in *" ${words[i]} "*) command=${words[i]}; break ;; esac
  done
  case "$prev" in
    -o|--output) _filedir -d; return ;;
  esac
  if [[ -z "$command" ]]; then
    if [[ "$cur" == -* ]]; then
      COMPREPLY=($(compgen -W "--help --help-all --version" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    fi
    return
  fi
  local options="--help --version"
  case "$command" in
    build) options+=" -o --output --compress --strict --force" ;;
    dump) options+=" --json" ;;
    verify) options+=" --json --checksums" ;;
    init) options+=" --name --lcid --force" ;;
    manifest) options+=" -o --output" ;;
    diff) options+=" --json" ;;
  esac
  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case "$command" in
    build) _filedir json ;;
    verify|manifest|diff|init) _filedir -d ;;
    *) _filedir ;;
  esac
}
complete -F _lexkit lexkit
