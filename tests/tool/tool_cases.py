#!/usr/bin/env python3
"""Runs the numlet tool, or the Python package's `python3 -m numlet`, on each
case of the table and compares its standard output, standard error and exit
code with the case's.

    tool_cases.py TOOL VERSION [--no-memory-cap]
    tool_cases.py --python VERSION

With --python the command is this interpreter's `-m numlet` (the package
and library as the environment names them); with --no-memory-cap the cases
that cap the address space are left out.
"""
import os
import random
import re
import resource
import subprocess
import sys

# args (str, or bytes for a name that is no UTF-8), standard input (str or
# bytes), then what is expected: "out" the whole standard output, "out_re" a
# pattern it matches whole, "out_has" / "err_has" texts it contains,
# "err_plain" True for a standard error of short lines of printable UTF-8,
# "status" the exit code (0 unless given; -13 for an end by SIGPIPE, 141 in
# the shell). Where the case says so: "env" sets variables (None unsets
# one; every case runs under LC_ALL=C unless it says otherwise), "stdout"
# "full" writes the output to /dev/full and "closed" to a pipe whose reader
# has gone, "memory" caps the address space at that many bytes. Output is
# read as UTF-8, a byte that is none as U+DC80 to U+DCFF. "only" names the
# one command a case is for: "tool" (--render, and what the interpreter
# changes: a C LC_CTYPE is coerced to UTF-8, and the package allocates only
# what a text needs) or "python" (which refuses --render).
LONG_NAME = "Sys." + "x" * 3000 + ".Item"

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
    (["format", "--table"], "", {"status": 2, "out": "", "err_has": "needs at least one line"}),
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
     {"status": 2, "out": "", "err_has": 'numlet split: --code-page: unknown code page: "1252"; use utf-8 (65001), 0,'}),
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
     {"only": "tool", "env": {"LC_ALL": None, "LC_CTYPE": "C", "LANG": "C.UTF-8"},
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
    # Names over the 1030 bytes the name functions work on are refused; a
    # name of 1030 bytes is not.
    (["split", LONG_NAME], None, {"status": 2, "out": "", "err_has":
        'numlet split: a name of 3009 bytes is over the limit of 1030 bytes: "Sys.'
        + "x" * 56 + '..."'}),
    (["split", "A.B", "x" * 1031], None,
     {"status": 2, "out": "", "err_has": "a name of 1031 bytes is over the limit of 1030 bytes"}),
    (["split", "A." + "x" * 1028], None, {"out": "[A.][][" + "x" * 1028 + "]\n"}),
    (["split"], "A.B\n" + LONG_NAME + "\nC.D\n", {"status": 2, "out": "[A.][][B]\n[C.][][D]\n",
        "err_has": "numlet split: line 2: a name of 3009 bytes is over the limit"}),
    (["shorten", "--pitch", "10", "--width", "200", LONG_NAME], None,
     {"status": 2, "out": "", "err_has": "numlet shorten: a name of 3009 bytes is over the limit"}),
    (["shorten", "--pitch", "10", "--width", "200", "--in-place"], "A.B\n" + LONG_NAME + "\n",
     {"status": 2, "out": "A.B\n", "err_has": "numlet shorten: line 2: a name of 3009 bytes"}),
    (["shorten", "--pitch", "10", "--width", "200", "Sys." + "x" * 1000 + ".Item"], None,
     {"out": "Sys.xxxxxxxx...Item\n"}),
    (["extend", "--level1", "Net", "--name", "x" * 1031], None,
     {"status": 2, "out": "", "err_has": "numlet extend: --name: a name of 1031 bytes"}),
    (["extend", "--owner", LONG_NAME, "--name", "N"], None,
     {"status": 2, "out": "", "err_has": "numlet extend: --owner: a name of 3009 bytes"}),
    (["split", "--help"], None, {"out_has": "A name may have at most 1030 bytes"}),
    (["shorten", "--help"], None, {"out_has": "A name may have at most 1030 bytes"}),
    (["extend", "--help"], None, {"out_has": "Each piece may have at most 1030"}),
    # A failed write is reported, exit code 1; a closed pipe ends the tool
    # by SIGPIPE, quietly.
    (["format", "1"], None, {"stdout": "full", "status": 1,
                             "err_has": "numlet format: cannot write standard output"}),
    (["format"], "1\n" * 100000, {"stdout": "full", "status": 1,
                                  "err_has": "numlet format: cannot write standard output"}),
    (["format", "--table", "1"], None, {"stdout": "full", "status": 1,
                                        "err_has": "cannot write standard output"}),
    (["split", "a.b"], None, {"stdout": "full", "status": 1,
                              "err_has": "numlet split: cannot write standard output"}),
    (["shorten", "--pitch", "10", "--width", "50", "a.b"], None,
     {"stdout": "full", "status": 1, "err_has": "numlet shorten: cannot write standard output"}),
    (["extend", "--name", "N"], None,
     {"stdout": "full", "status": 1, "err_has": "numlet extend: cannot write standard output"}),
    (["format", "--help"], None, {"stdout": "full", "status": 1,
                                  "err_has": "cannot write standard output"}),
    (["--version"], None, {"stdout": "full", "status": 1,
                           "err_has": "numlet: cannot write standard output"}),
    (["format", "1"], None, {"stdout": "closed", "status": -13, "err_re": ""}),
    (["split"], "a.b\n" * 100000, {"stdout": "closed", "status": -13, "err_re": ""}),
    # Input echoed in a message is quoted: control characters and bytes
    # that begin no UTF-8 sequence as \xNN, cut after 60 characters.
    (["format", "\x1b[31mx"], None, {"status": 2, "err_has": 'not a number: "\\x1b[31mx"\n'}),
    (["format", "a\u202eb\u2028c"], None, {"status": 2, "err_has":
        '"a\\xe2\\x80\\xaeb\\xe2\\x80\\xa8c"'}),
    (["format"], b"1\n\xff\xfe\\\"\xc2\x85\xc3\xa9\n", {
        "status": 2, "out": " 1.00\n",
        "err_has": 'line 2: not a number: "\\xff\\xfe\\\\\\"\\xc2\\x85é"\n'}),
    (["format", "y" * 61], None, {"status": 2, "err_has": 'not a number: "' + "y" * 60 + '..."\n'}),
    (["format", "é" * 60], None, {"status": 2, "err_has": 'not a number: "' + "é" * 60 + '"\n'}),
    (["format"], random.Random(24).randbytes(100000),
     {"status": 2, "err_has": "numlet format: line 1", "err_plain": True}),
    (["format"], "x" * 3000000 + "\n", {"status": 2, "err_plain": True,
                                        "err_has": 'line 1: not a number: "xxx'}),
    (["format", "--rep", "\x07"], None, {"status": 2, "err_has": '"\\x07"', "err_plain": True}),
    (["split", "--code-page", "\x1b"], None,
     {"status": 2, "err_has": 'not utf-8 or a code page number: "\\x1b"'}),
    (["extend", "--name", "N", "--flags", "\x1b"], None, {"status": 2, "err_has": '"\\x1b"'}),
    # One wording for a bad setting: the option, what is wrong, the text.
    (["shorten", "--pitch", "10", "--width", "50", "--size", "-1", "A"], None,
     {"status": 2, "out": "",
      "err_has": 'numlet shorten: --size: out of range 0 to 4294967295: "-1"'}),
    (["shorten", "--pitch", "10", "--width", "x", "A"], None,
     {"status": 2, "out": "", "err_has": 'numlet shorten: --width: not a whole number: "x"'}),
    (["shorten", "--pitch", "0", "--width", "5", "A"], None,
     {"status": 2, "out": "",
      "err_has": 'numlet shorten: --pitch: out of range 1 to 1048576: "0"'}),
    (["extend", "--name", "N", "--size", "2000000"], None,
     {"status": 2, "out": "",
      "err_has": 'numlet extend: --size: out of range 0 to 1048576: "2000000"'}),
    (["format", "--precision", "1.5", "1"], None,
     {"status": 2, "out": "", "err_has": 'numlet format: --precision: not a whole number: "1.5"'}),
    (["format", "--precision", "010", "1"], None, {"out": " 1.0000000000\n"}),
    (["split", "--prefix-count", "+2", "A.B.C.D"], None, {"out": "[A.B.][C][.D]\n"}),
    (["format", "--rep", "7", "1"], None, {
        "status": 2, "out": "", "err_has": 'numlet format: --rep: not a representation: "7"; use'}),
    (["shorten", "--help"], None, {"out_has": "--width PX REQUIRED "}),
    (["shorten", "--font", "DejaVu Sans", "--font-size", "4096", "--width", "10", "--render",
      "/nonexistent/names.png", "AAAA"], None,
     {"only": "tool", "status": 1, "out": "AAAA\n", "err_has": "a picture of 1 name "}),
    (["shorten", "--font", "DejaVu Sans", "--width", "10", "--render", "/nonexistent/names.png",
      "AAAA"], None, {"only": "python", "status": 2, "out": "",
                      "err_has": "--render is not available here; use the numlet tool"}),
    # An empty line of standard input is an empty column of the table.
    (["format", "--table", "--precision", "1"], "1\n\n2\n", {"out_re":
        r'representation +switches +1 {15}2\ndecimal +- +" 1\.0" {10}" 2\.0"\n.*'}),
    (["format", "--table"], "\n", {"out_re": r"representation  switches\ndecimal +-\n.*"}),
    # --whole: never in exponent form, not in the --field-width field.
    (["format", "--rep", "scientific", "--digits", "1", "42"], None, {"out": " 4.20e+1\n"}),
    (["format", "--rep", "scientific", "--digits", "1", "--whole", "42"], None,
     {"out": " 42.00\n"}),
    (["format", "--rep", "fixed", "--field-width", "--digits", "6", "--whole", "42", "42.5"],
     None, {"out": "42.00\n 42.50\n"}),
    (["format", "--help"], None, {"out_has": "not put in the --field-width field"}),
    # A name without separators is all prefix, kept whole, unless neither a
    # prefix nor a suffix is split off.
    (["shorten", "--pitch", "10", "--width", "50", "--no-prefix", "Abcdefghijkl"], None,
     {"out": "Abcdefghijkl\n"}),
    (["shorten", "--pitch", "10", "--width", "50", "--no-prefix", "--no-suffix", "Abcdefghijkl"],
     None, {"out": "Ab...\n"}),
    (["shorten", "--help"], None, {"out_has": "unless both --no-prefix and --no-suffix"}),
    # --flags: decimal ("020" is twenty: XN_LEVEL3 | XN_LEVEL2) or 0x.
    (["extend", "--level2", "B", "--level3", "C", "--name", "N", "--flags", "020"], None,
     {"out": "C.N\n"}),
    (["extend", "--owner", "O", "--parent", "P", "--name", "N", "--flags", "08"], None,
     {"out": "P.N@O\n"}),
    (["extend", "--level1", "A", "--name", "N", "--flags", "0x2"], None, {"out": "A.N\n"}),
    (["extend", "--level1", "A", "--name", "N", "--flags", "-4294967294"], None,
     {"status": 2, "err_has": '--flags: not a number or a list of XN_ names: "-4294967294"'}),
    (["extend", "--name", "N", "--flags", "0x"], None, {"status": 2, "err_has": '"0x"'}),
    (["extend", "--name", "N", "--flags", "--1"], None, {"status": 2, "err_has": "--flags"}),
    # An exception other than the parser's becomes a message and exit code 1.
    (["shorten", "--pitch", "1", "--width", "5", "--size", "4000000000", "A"], None,
     {"only": "tool", "memory": 1 << 30, "status": 1, "out": "", "err_has": "numlet shorten: out of memory"}),
    # The top level.
    (["bogus"], None, {"status": 2, "out": "", "err_has":
        'numlet: unknown subcommand: "bogus"; use format, split, shorten or extend'}),
    (["--version"], None, {"out_re": r"numlet {version}\n"}),
    (["--help"], None, {"out_re": r"numlet {version}: .*format.*split.*shorten.*extend.*"}),
    ([], None, {"status": 2, "out": "", "err_has": "numlet: a subcommand is required: format,"}),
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


# Characters beyond ASCII that break a line or turn the text's direction.
DISTURBING = {0x061C, 0x200E, 0x200F, 0x2028, 0x2029, *range(0x202A, 0x202F),
              *range(0x2066, 0x206A)}


def plain(text):
    """Short lines of UTF-8 without control characters, line breaks and
    direction controls: what an echo of hostile input must come down to."""
    def tame(c):
        code = ord(c)
        return not (code < 0x20 or 0x7F <= code < 0xA0 or 0xDC80 <= code <= 0xDCFF
                    or code in DISTURBING)
    return all(len(line) <= 300 and all(map(tame, line)) for line in text.split("\n"))


def run(command, args, stdin, expected):
    data = stdin.encode() if isinstance(stdin, str) else (stdin or b"")
    stdout = expected.get("stdout")
    memory = expected.get("memory")
    limit = None
    if memory:
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (memory, memory))
    env = environment(expected.get("env", {}))
    if stdout is None:
        return subprocess.run(command + args, input=data, capture_output=True, env=env,
                              preexec_fn=limit, timeout=60)
    if stdout == "full":
        sink = open("/dev/full", "wb")
    else:
        reader, writer = os.pipe()
        os.close(reader)
        sink = os.fdopen(writer, "wb")
    with sink:
        done = subprocess.run(command + args, input=data, stdout=sink, stderr=subprocess.PIPE,
                              env=env, preexec_fn=limit, timeout=60)
    done.stdout = b""
    return done


def check(command, version, args, stdin, expected):
    done = run(command, args, stdin, expected)
    out = decoded(done.stdout)
    err = decoded(done.stderr)
    problems = []
    status = expected.get("status", 0)
    if done.returncode != status:
        problems.append(f"exit code {done.returncode}, expected {status}")
    if "out" in expected and out != expected["out"]:
        problems.append(f"output {out!r}, expected {expected['out']!r}")
    if "err_re" in expected and not re.fullmatch(expected["err_re"], err, re.DOTALL):
        problems.append(f"standard error {err[:1000]!r} does not match {expected['err_re']!r}")
    if "out_re" in expected:
        pattern = expected["out_re"].replace("{version}", re.escape(version))
        if not re.fullmatch(pattern, out, re.DOTALL):
            problems.append(f"output {out[:300]!r} does not match {pattern!r}")
    if "out_has" in expected and expected["out_has"].replace("{version}", version) not in out:
        problems.append(f"output {out[:300]!r} lacks {expected['out_has']!r}")
    if "err_has" in expected and expected["err_has"] not in err:
        problems.append(f"standard error {err[:1000]!r} lacks {expected['err_has']!r}")
    if expected.get("err_plain") and not plain(err):
        problems.append(f"standard error {err[:1000]!r} is not plain")
    return problems


def main():
    tool, version = sys.argv[1], sys.argv[2]
    which = "python" if tool == "--python" else "tool"
    command = [sys.executable, "-m", "numlet"] if which == "python" else [tool]
    # A sanitized tool cannot run in a capped address space.
    capped = "--no-memory-cap" not in sys.argv[3:]
    failed = 0
    cases = [case for case in CASES if (capped or "memory" not in case[2])
             and case[2].get("only", which) == which]
    for args, stdin, expected in cases:
        problems = check(command, version, args, stdin, expected)
        if problems:
            failed += 1
            shown = stdin if stdin is None or len(stdin) < 200 else stdin[:200] + stdin[:0]
            print(f"FAILED: {' '.join(command)} {' '.join(map(os.fsdecode, args))}"
                  + (f" <<< {shown!r}" if stdin else ""))
            for problem in problems:
                print(f"  {problem}")
    print(f"{len(cases) - failed} of {len(cases)} {which} cases passed"
          + ("" if len(cases) == len(CASES) else f" ({len(CASES) - len(cases)} left out)"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
