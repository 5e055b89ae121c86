# bash completion for lexmachine: subcommands, their options, drive types,
# registry roots, files and folders.
_lexmachine() {
  local cur prev words cword
  _init_completion || return
  local path="" i
  for ((i = 1; i < cword; i++)); do
    case "${words[i]}" in
      --machine|--arch|--windows-version|--zezivi-language|--user|--type|--drive|-o|--output) ((i++)) ;;
      -*) ;;
      *)
        case "$path:${words[i]}" in
          :init|:drive|:share|:reg|:tools|drive:add|drive:list|share:add|reg:query|reg:set|reg:delete|reg:export)
            path=${path:+$path:}${words[i]} ;;
        esac ;;
    esac
  done
  case "$prev" in
    --machine|-o|--output) _filedir -d; return ;;
    --arch) COMPREPLY=($(compgen -W "win32 win64" -- "$cur")); return ;;
    --windows-version) COMPREPLY=($(compgen -W "win95 win98 nt351 nt40 win2k winxp win7 win10" -- "$cur")); return ;;
    --type)
      if [[ "$path" == reg:set ]]; then
        COMPREPLY=($(compgen -W "sz expand_sz multi_sz dword qword binary none" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "hd cdrom floppy network" -- "$cur"))
      fi
      return ;;
    --zezivi-language|--user|--drive) return ;;
  esac
  local common="--help --version --machine --view64"
  local options="" words_here=""
  case "$path" in
    "") words_here="init drive share reg tools"; options="--help-all" ;;
    init) options="--arch --windows-version --zezivi --zezivi-language --user" ;;
    drive) words_here="add list" ;;
    drive:add) options="--type --force" ;;
    drive:list) options="--json" ;;
    share) words_here="add" ;;
    share:add) options="--drive --force" ;;
    reg) words_here="query set delete export" ;;
    reg:set) options="--type" ;;
    reg:export) options="-o --output" ;;
    tools) options="--wide --json" ;;
  esac
  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "$common $options" -- "$cur"))
  elif [[ -n "$words_here" ]]; then
    COMPREPLY=($(compgen -W "$words_here" -- "$cur"))
  elif [[ "$path" == reg:* ]]; then
    COMPREPLY=($(compgen -W 'HKLM\\Software HKCU\\Software HKEY_LOCAL_MACHINE\\ HKEY_CURRENT_USER\\' -- "$cur"))
  else
    _filedir -d
  fi
}
complete -F _lexmachine lexmachine
