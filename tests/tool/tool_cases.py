#!/usr/bin/env python3
"""Runs the numlet tool on each case of the table and compares its standard
output, standard error and exit code with the case's.

    tool_cases.py TOOL VERSION
"""
import re
import subprocess
import sys

# args, standard input, then what is expected: "out" the whole standard
# output, "out_re" a pattern it matches whole, "out_has" / "err_has" texts it
# contains, "status" the exit code (0 unless given).
CASES = [
    # Values with a sign and a letter or a point, in any order with options.
    (["format", "-inf"], None, {"out": "-inf\n"}),
    (["format", "-1e5", "-.5"], None, {"out": "-100000.00\n-0.50\n"}),
    (["format", "-nan", "--precision", "1", "-.5", "--trim", "-0x1p1"], None,
     {"out": "-nan\n-0.5\n-2\n"}),
    (["format", "--rep", "3", "-nan", "-inf", "inf"], None, {"out": " -nan\n-inf\n inf\n"}),
    (["format", "--precision", "-1", "--digits", "1", "-2.25"], None, {"out": "-2.3\n"}),
    (["format", "--prec", "1", "2"], None,
     {"status": 2, "out": "", "err_has": "not expected: --prec"}),
    # Standard input: gaps, rejected lines with their numbers, CRLF.
    (["format"], "1\n2\n\n", {"out": " 1.00\n 2.00\n\n"}),
    (["format"], "1\nx\n\n3\r\n", {"status": 2, "out": " 1.00\n\n 3.00\n",
                                    "err_has": 'line 2: not a number: "x"'}),
    (["format"], "1e309\n-1e-400\n", {"status": 2, "out": "",
                                      "err_has": 'line 2: out of range: "-1e-400"'}),
    (["format", "1e-400"], None, {"status": 2, "out": "", "err_has": 'out of range: "1e-400"'}),
    (["format", "--table", "--precision", "1"], "0.25\n\nx\n", {
        "status": 2, "err_has": 'line 3: not a number: "x"',
        "out_re": r'representation +switches +0\.25\ndecimal +- +" 0\.3"\n.*'}),
    (["format", "--table"], "", {"status": 2, "out": "", "err_has": "needs at least one value"}),
    # Messages and limits.
    (["format", "--rep", "7", "1"], None, {
        "status": 2, "out": "",
        "err_has": "use decimal (0), fixed (1), significant (2) or scientific (3)"}),
    (["format", "--rep", "Scientific", "--always-exponent", "1234"], None, {"out": " 1.23e+3\n"}),
    (["format", "--help"], None, {"out_has": "--rep NAME=decimal"}),
    (["format", "--precision", "5000", "0.1"], None,
     {"out_re": r" 0\.10000000000000001(0{4983})\n"}),
    (["format", "--rep", "fixed", "--field-width", "--digits", "6000", "1"], None,
     {"out_re": r" {5996}1\.00\n"}),
    # split and shorten read lines without their CRLF.
    (["split"], "A.B.C\r\nX.Y\n", {"out": "[A.][B][.C]\n[X.][][Y]\n"}),
    (["shorten", "--pitch", "10", "--width", "180"], "System.Unit.Group.Item\r\n",
     {"out": "System.Uni...Item\n"}),
    (["shorten", "--pitch", "10", "--width", "-5", "A"], None,
     {"status": 2, "out": "", "err_has": "--width"}),
    (["shorten", "--font-file", "/nonexistent/font.ttf", "--width", "10", "A"], None,
     {"status": 1, "out": "", "err_has": "/nonexistent/font.ttf"}),
    # extend without --flags writes the levels given.
    (["extend", "--level1", "Net", "--name", "Speed"], None, {"out": "Net.Speed\n"}),
    (["extend", "--level1", "Net", "--level2", "Unit", "--level3", "Box", "--parent", "Group",
      "--name", "Speed"], None, {"out": "Net.Unit.Box.Group.Speed\n"}),
    (["extend", "--owner", "Node1", "--level2", "Unit", "--parent", "Group", "--name", "Speed"],
     None, {"out": "Unit.Group.Speed@Node1\n"}),
    (["extend", "--level1", "Net", "--parent", "Group", "--name", "Speed", "--flags", "0"], None,
     {"out": "Speed\n"}),
    # The top level.
    (["--version"], None, {"out_has": "numlet {version}\n"}),
    (["--help"], None, {"out_re": r"numlet {version}: .*format.*shorten.*split.*extend.*"}),
    ([], None, {"status": 2, "out": "", "err_has": "subcommand"}),
]


def check(tool, version, args, stdin, expected):
    done = subprocess.run([tool] + args, input=(stdin or "").encode(), capture_output=True,
                          timeout=60)
    out = done.stdout.decode("latin-1")
    err = done.stderr.decode("latin-1")
    problems = []
    status = expected.get("status", 0)
    if done.returncode != status:
        problems.append(f"exit code {done.returncode}, expected {status}")
    if "out" in expected and out != expected["out"]:
        problems.append(f"output {out!r}, expected {expected['out']!r}")
    if "out_re" in expected:
        pattern = expected["out_re"].replace("{version}", re.escape(version))
        if not re.fullmatch(pattern, out, re.DOTALL):
            problems.append(f"output {out[:300]!r} does not match {pattern!r}")
    if "out_has" in expected and expected["out_has"].format(version=version) not in out:
        problems.append(f"output {out[:300]!r} lacks {expected['out_has']!r}")
    if "err_has" in expected and expected["err_has"] not in err:
        problems.append(f"standard error {err!r} lacks {expected['err_has']!r}")
    return problems


def main():
    tool, version = sys.argv[1], sys.argv[2]
    failed = 0
    for args, stdin, expected in CASES:
        problems = check(tool, version, args, stdin, expected)
        if problems:
            failed += 1
            print(f"FAILED: numlet {' '.join(args)}" + (f" <<< {stdin!r}" if stdin else ""))
            for problem in problems:
                print(f"  {problem}")
    print(f"{len(CASES) - failed} of {len(CASES)} tool cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
