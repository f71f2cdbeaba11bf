#!/usr/bin/env python3
"""Runs the numlet tool on each case of the table and compares its standard
output, standard error and exit code with the case's.

    tool_cases.py TOOL VERSION
"""
import os
import re
import subprocess
import sys

# args (str, or bytes for a name that is no UTF-8), standard input, then
# what is expected: "out" the whole standard output, "out_re" a pattern it
# matches whole, "out_has" / "err_has" texts it contains, "status" the exit
# code (0 unless given). "env" sets variables for the case (None unsets
# one); every case runs under LC_ALL=C unless it says otherwise. Output is
# read as UTF-8, a byte that is none as U+DC80 to U+DCFF.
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
    # split: the parts in brackets or as JSON, UTF-8 from --code-page or the
    # locale.
    (["split", "System.Unit.Group.Item", "A.B"], None,
     {"out": "[System.][Unit.Group][.Item]\n[A.][][B]\n"}),
    (["split", "--suffix-first", "--no-prefix", "--suffix-separators", "/:", "--suffix-count",
      "2", "--json", "a/b:c"], None,
     {"out": '{"name":"a/b:c","prefix":"","middle":"a","suffix":"/b:c"}\n'}),
    (["split", "--code-page", "1252", "A.B"], None,
     {"status": 2, "out": "", "err_has": "unknown code page 1252"}),
    (["split", "--code-page", "utf-9", "A.B"], None,
     {"status": 2, "out": "", "err_has": '--code-page: not utf-8 or a code page number: "utf-9"'}),
    (["split", "--code-page", "65001", "--json", "Grüße.Straße.Ä"], None,
     {"out": '{"name":"Grüße.Straße.Ä","prefix":"Grüße.","middle":"Straße","suffix":".Ä"}\n'}),
    # An ill-formed byte is written as \u00XX, the sequences around it as
    # UTF-8.
    (["split", "--code-page", "utf-8", "--json", b"a\xc3.\xe2\x80\xa6"], None,
     {"out": '{"name":"a\\u00c3.…","prefix":"a\\u00c3.","middle":"","suffix":"…"}\n'}),
    (["split", "--json", "Grü.ß"], None,
     {"env": {"LC_ALL": "C.UTF-8"},
      "out": '{"name":"Grü.ß","prefix":"Grü.","middle":"","suffix":"ß"}\n'}),
    (["split", "--json", "Grü.ß"], None,
     {"env": {"LC_ALL": "C"}, "out_has": '"prefix":"Gr\\u00c3\\u00bc."'}),
    # LC_ALL unset: LANG counts, and LC_CTYPE over it.
    (["split", "--json", "Grü.ß"], None,
     {"env": {"LC_ALL": None, "LC_CTYPE": None, "LANG": "C.UTF-8"},
      "out_has": '"prefix":"Grü."'}),
    (["split", "--json", "Grü.ß"], None,
     {"env": {"LC_ALL": None, "LC_CTYPE": "C", "LANG": "C.UTF-8"},
      "out_has": '"prefix":"Gr\\u00c3\\u00bc."'}),
    # split and shorten read lines without their CRLF.
    (["split"], "A.B.C\r\nX.Y\n", {"out": "[A.][B][.C]\n[X.][][Y]\n"}),
    (["shorten", "--pitch", "10", "--width", "180"], "System.Unit.Group.Item\r\n",
     {"out": "System.Uni...Item\n"}),
    (["shorten", "--pitch", "10", "--width", "-5", "A"], None,
     {"status": 2, "out": "", "err_has": "--width"}),
    (["shorten", "--font-file", "/nonexistent/font.ttf", "--width", "10", "A"], None,
     {"status": 1, "out": "", "err_has": "/nonexistent/font.ttf"}),
    # shorten in a font: whole UTF-8 characters; glyph advances added up as
    # GDI does, pair kerning only when asked (Liberation Sans at 16 px: 142
    # px, 136 px kerned).
    (["shorten", "--font", "DejaVu Sans", "--width", "110", "--no-prefix", "--no-suffix",
      "ÄÖÜäöüßÄÖÜäöüß"], None,
     {"env": {"LC_ALL": "C.UTF-8"}, "out_re": r"[ÄÖÜäöüß]+\.\.\.\n"}),
    (["shorten", "--font", "Liberation Sans", "--width", "1000", "--explain", "AVAWAYTaToTeTr"],
     None, {"out": "AVAWAYTaToTeTr\n", "err_has": "name 142 px"}),
    (["shorten", "--font", "Liberation Sans", "--width", "1000", "--explain", "--kerning",
      "AVAWAYTaToTeTr"], None, {"out": "AVAWAYTaToTeTr\n", "err_has": "name 136 px"}),
    # extend: the flags as a number or XN_ names, the owner, the budget.
    (["extend", "--level1", "Net", "--level2", "Unit", "--level3", "Box", "--parent", "Group",
      "--name", "Speed", "--flags", "XN_LEVEL1,level3|XN_LEVELS_PARENT+XN_LEVELS_LEVEL2",
      "--size", "12"], None, {"out": "Net.Unit.Box\n"}),
    (["extend", "--owner", "Node1", "--name", "Speed", "--suffix", "[0]", "--flags", "0x40",
      "--alternative", "Velocity", "--prefer-alternative", "--owner-first"], None,
     {"out": "Node1@'Velocity'[0]\n"}),
    (["extend", "--name", "Speed", "--flags", "XN_NONE"], None,
     {"status": 2, "out": "", "err_has": 'not a number or a list of XN_ names: "XN_NONE"'}),
    # A character that does not fit whole is left out.
    (["extend", "--code-page", "utf-8", "--name", "Größe", "--size", "3"], None, {"out": "Gr\n"}),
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


def environment(changes):
    env = dict(os.environ, LC_ALL="C")
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def decoded(data):
    return data.decode("utf-8", "surrogateescape")


def check(tool, version, args, stdin, expected):
    done = subprocess.run([tool] + args, input=(stdin or "").encode(), capture_output=True,
                          env=environment(expected.get("env", {})), timeout=60)
    out = decoded(done.stdout)
    err = decoded(done.stderr)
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
    if "out_has" in expected and expected["out_has"].replace("{version}", version) not in out:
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
            print(f"FAILED: numlet {' '.join(map(os.fsdecode, args))}" + (f" <<< {stdin!r}" if stdin else ""))
            for problem in problems:
                print(f"  {problem}")
    print(f"{len(CASES) - failed} of {len(CASES)} tool cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
