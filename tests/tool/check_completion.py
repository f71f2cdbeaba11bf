#!/usr/bin/env python3
"""Checks the bash completion of the numlet tool against its --help: the
completion offers exactly the subcommands and, for each subcommand, exactly
the options its --help lists, and knows which of them take a value.

    check_completion.py TOOL COMPLETION
"""
import re
import subprocess
import sys

# An option line of CLI11's help: "  --name", "  -h,--help", then the type
# name of an option that takes a value ("--width PX", "--rep NAME=decimal").
OPTION = re.compile(r"^ {2}(?:-\w,)?(--[\w-]+)(?: ([A-Z]+)(?=[ =]|$))?")


def help_of(tool, *args):
    done = subprocess.run([tool, *args, "--help"], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"{tool} {' '.join(args)} --help exited with {done.returncode}")
    return done.stdout


def options_of(text):
    """The options of a --help text: name -> whether it takes a value."""
    section = None
    found = {}
    for line in text.splitlines():
        if line and not line.startswith(" "):
            section = line
            continue
        match = OPTION.match(line)
        if section == "Options:" and match:
            found[match.group(1)] = match.group(2) is not None
    return found


def subcommands_of(text):
    lines = text.split("Subcommands:\n", 1)[1].splitlines()
    return [line.split()[0] for line in lines if line.startswith("  ")]


def complete(completion, words):
    """What the completion offers for the last of `words`."""
    quoted = " ".join("'" + word.replace("'", "'\\''") + "'" for word in words)
    script = (f"source '{completion}'; COMP_WORDS=({quoted}); COMP_CWORD={len(words) - 1}; "
              "_numlet; printf '%s\\n' \"${COMPREPLY[@]}\"")
    done = subprocess.run(["bash", "-c", script], capture_output=True, text=True, timeout=60)
    if done.returncode != 0 or done.stderr:
        raise SystemExit(f"completing {words}: exit {done.returncode}: {done.stderr}")
    return {word for word in done.stdout.splitlines() if word}


def main():
    tool, completion = sys.argv[1], sys.argv[2]
    problems = []

    def compare(words, expected):
        offered = complete(completion, words)
        if offered != set(expected):
            problems.append(f"{' '.join(words)!r}: offers {sorted(offered)}, --help lists "
                            f"{sorted(expected)}")

    top = help_of(tool)
    subcommands = subcommands_of(top)
    compare(["numlet", ""], subcommands + list(options_of(top)))
    checked = 0
    for subcommand in subcommands:
        options = options_of(help_of(tool, subcommand))
        compare(["numlet", subcommand, "--"], options)
        # After an option that takes a value no option is offered; after a
        # switch all of them are.
        for option, takes_value in options.items():
            compare(["numlet", subcommand, option, "--"], [] if takes_value else options)
        checked += len(options)
    for problem in problems:
        print(problem)
    print(f"completion of {len(subcommands)} subcommands and {checked} options checked, "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
