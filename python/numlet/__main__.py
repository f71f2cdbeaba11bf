"""python3 -m numlet format [options] VALUE...: the numlet tool's format
command, through this package.

    $ python3 -m numlet format 0.125 --precision 2
     0.13
"""

from __future__ import annotations

import argparse
import sys
from typing import List, Optional

from . import REPRESENTATIONS, format as format_value


def parse_value(text: str) -> float:
    """A decimal or hexadecimal floating literal, inf or nan, with an
    optional sign (as the tool reads values)."""
    body = text.strip()
    sign = -1.0 if body.startswith("-") else 1.0
    if body[:1] in "+-":
        body = body[1:]
    if not body or body[0] in "+-" or "_" in body:
        raise ValueError(text)
    if body[:2].lower() == "0x":
        return sign * float.fromhex(body)
    if body.lower() in ("infinity", "+inf", "-inf") or body[:1].isspace():
        raise ValueError(text)
    return sign * float(body)


def main(argv: Optional[List[str]] = None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m numlet",
                                     description="Numlet from Python")
    commands = parser.add_subparsers(dest="command", required=True)
    f = commands.add_parser("format", help="Format values as display text")
    f.add_argument("--rep", default="decimal",
                   help="Representation: decimal (0), fixed (1), significant (2), "
                        "scientific (3)")
    f.add_argument("--precision", type=int, default=2)
    f.add_argument("--digits", type=int, default=10)
    for flag in ("trim", "whole", "field-width", "always-exponent", "significant",
                 "engineering"):
        f.add_argument("--" + flag, action="store_true")
    f.add_argument("values", nargs="*",
                   help="Values to format; without any, one value per line of standard input")
    args = parser.parse_args(argv)

    rep = args.rep.lower()
    if rep not in REPRESENTATIONS and rep not in ("0", "1", "2", "3"):
        print(f"numlet format: unknown representation: {args.rep}", file=sys.stderr)
        return 2
    representation = int(rep) if rep.isdigit() else REPRESENTATIONS[rep]
    texts = args.values if args.values else (line.rstrip("\n") for line in sys.stdin)
    try:
        settings = dict(representation=representation, precision=args.precision,
                        digits=args.digits, trim=args.trim, whole=args.whole,
                        field_width=args.field_width, always_exponent=args.always_exponent,
                        significant=args.significant, engineering=args.engineering, size=4096)
        values = []
        for text in texts:
            try:
                value = parse_value(text)
            except ValueError:
                sys.stdout.flush()
                print(f'numlet format: not a number: "{text}"', file=sys.stderr)
                return 2
            if args.values:
                values.append(value)
            else:
                print(format_value(value, **settings))
        for value in values:
            print(format_value(value, **settings))
    except ValueError as error:
        print(f"numlet format: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
