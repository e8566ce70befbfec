# Bash completion for linderia-cli: the command, then the options that command's own --help
# lists (so new commands and options need no change here), then file names.

_linderia_cli()
{
    local cur prev words cword
    _init_completion || return

    local program=${words[0]}
    if ((cword == 1)); then
        local commands
        commands=$(LC_ALL=C.UTF-8 "$program" --help 2>/dev/null |
            awk '/^Órdenes:/ { listed = 1; next } listed && NF == 0 { exit } listed { print $1 }')
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --huso)
            COMPREPLY=($(compgen -W "28 29 30 31" -- "$cur"))
            return
            ;;
        --ref | --sup | --unica)
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local options
        options=$(LC_ALL=C.UTF-8 "$program" "${words[1]}" --help 2>/dev/null |
            grep -oE '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+$')
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    _filedir
}
complete -F _linderia_cli linderia-cli
