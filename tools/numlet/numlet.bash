# bash completion for numlet: its subcommands, each subcommand's options and
# the values some of them take. Installed as
# share/bash-completion/completions/numlet; `source` it to try it.

_numlet()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local subcommand="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} != -* ]]; then
            subcommand=${COMP_WORDS[i]}
            break
        fi
    done

    local names="--prefix-separators --suffix-separators --prefix-count --suffix-count
        --no-prefix --no-suffix --code-page"
    local options values
    case $subcommand in
        "")
            mapfile -t COMPREPLY < <(compgen -W "format split shorten extend --help --version" -- "$cur")
            return
            ;;
        format)
            options="--help --rep --precision --digits --trim --whole --field-width
                --always-exponent --significant --engineering --table"
            values="--rep --precision --digits"
            ;;
        split)
            options="--help $names --suffix-first --json"
            values="--prefix-separators --suffix-separators --prefix-count --suffix-count
                --code-page"
            ;;
        shorten)
            options="--help --width $names --segments --hide-middle --at-start --size --in-place
                --font --style --font-file --font-size --pitch --fallback-pitch --kerning
                --explain --render"
            values="--width --prefix-separators --suffix-separators --prefix-count
                --suffix-count --code-page --size --font --style --font-file --font-size --pitch
                --fallback-pitch --render"
            ;;
        extend)
            options="--help --level1 --level2 --level3 --parent --name --alternative --owner
                --suffix --owner-first --prefer-alternative --by-owner --by-levels --flags --size
                --code-page"
            values="--level1 --level2 --level3 --parent --name --alternative --owner --suffix
                --flags --size --code-page"
            ;;
        *)
            return
            ;;
    esac

    # The value of an option: the words it knows, a file name, or nothing.
    if [[ " ${values//$'\n'/ } " == *" $prev "* ]]; then
        case $prev in
            --rep) mapfile -t COMPREPLY < <(compgen -W "decimal fixed significant scientific" -- "$cur") ;;
            --code-page) mapfile -t COMPREPLY < <(compgen -W "utf-8 0 932 936 949 950" -- "$cur") ;;
            --flags)
                mapfile -t COMPREPLY < <(compgen -W "XN_LEVEL1 XN_LEVEL3 XN_PARENT XN_LEVEL2 XN_QUOTE
                    XN_NO_ALTERNATIVE XN_LEVELS_PARENT XN_LEVELS_LEVEL2" -- "$cur")
                ;;
            --font-file | --render) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
            *) COMPREPLY=() ;;
        esac
        return
    fi
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    fi
}
complete -F _numlet numlet
