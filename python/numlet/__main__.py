"""python3 -m numlet: the numlet tool's format, split, shorten and extend
through this package, with the tool's options, value syntax, standard-input
rules, output, messages and exit codes (shorten --render is the tool's
only).

    $ python3 -m numlet format --precision 1 -inf -.5 -1e5
    -inf
    -0.5
    -100000.0

Exit codes: 0 done; 1 the run failed (a font is missing, the output cannot
be written); 2 bad input (an unknown option, a bad value, a name over 1030
bytes). A closed pipe ends the run quietly by SIGPIPE, as it ends the tool.

>>> parse_value("-0x1.8p1"), parse_value(" infinity "), parse_value("1e400")
(-3.0, inf, None)
>>> quoted(b"a\\x1b[0m\\xff")
'"a\\\\x1b[0m\\\\xff"'
"""

from __future__ import annotations

import json
import locale
import math
import os
import re
import signal
import sys
from typing import Any, Callable, Dict, IO, List, Optional, Sequence, Tuple

from ._help import HELP
from . import (XN_LEVEL1, XN_LEVEL2, XN_LEVEL3, XN_LEVELS_LEVEL2, XN_LEVELS_PARENT,
               XN_NO_ALTERNATIVE, XN_PARENT, XN_QUOTE, extend, format as format_value, shorten,
               split, version)

USAGE_ERROR = 2
RUN_ERROR = 1
WORK_BUDGET = 1030
LONGEST_TEXT = 2 ** 26 - 2
QUOTED_CHARACTERS = 60
SUBCOMMANDS = "format, split, shorten or extend (numlet SUBCOMMAND --help)"
INT_MIN, INT_MAX, UINT_MAX = -(2 ** 31), 2 ** 31 - 1, 2 ** 32 - 1


class UsageError(Exception):
    """Bad input: the message for standard error, exit code 2."""


class ParseError(UsageError):
    """Bad input that the option parser finds; the tool adds a hint."""


class RunError(Exception):
    """A failed run: the message for standard error, exit code 1."""


# ---------------------------------------------------------------------------
# Messages


def _disturbs(code_point: int) -> bool:
    # Characters beyond ASCII that a message does not write as they are:
    # the C1 controls, and those that break a line or turn the direction.
    return (0x80 <= code_point <= 0x9F or code_point in (0x061C, 0x200E, 0x200F, 0x2028, 0x2029)
            or 0x202A <= code_point <= 0x202E or 0x2066 <= code_point <= 0x2069)


def _utf8_sequence(data: bytes, i: int) -> int:
    """The length of the well-formed UTF-8 sequence at data[i], or 1."""
    for length in (2, 3, 4):
        try:
            data[i:i + length].decode("utf-8", "strict")
        except UnicodeDecodeError:
            continue
        return length
    return 1


def quoted(text: bytes) -> str:
    """`text` between double quotes for a message, as the tool quotes it:
    control bytes and those of no well-formed UTF-8 sequence as \\xNN, '"'
    and '\\' with a backslash, cut after 60 characters with "..."."""
    out = ['"']
    i = characters = 0
    while i < len(text) and characters < QUOTED_CHARACTERS:
        byte = text[i]
        length = _utf8_sequence(text, i) if byte >= 0x80 else 1
        if length > 1:
            piece = text[i:i + length].decode("utf-8")
            if not _disturbs(ord(piece)):
                out.append(piece)
                i += length
                characters += 1
                continue
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif byte < 0x20 or byte >= 0x7F:
            out.append(f"\\x{byte:02x}")
        else:
            out.append(chr(byte))
        i += 1
        characters += 1
    if i < len(text):
        out.append("...")
    return "".join(out) + '"'


def _arg_bytes(text: str) -> bytes:
    """A command-line argument as the bytes the tool receives."""
    return os.fsencode(text)


# ---------------------------------------------------------------------------
# Values

_DECIMAL = re.compile(r"(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")
_HEXADECIMAL = re.compile(r"(?:[0-9a-fA-F]+\.?[0-9a-fA-F]*|\.[0-9a-fA-F]+)(?:[pP][+-]?\d+)?")
_SPECIAL = re.compile(r"(?i)(inf|infinity|nan|nan\([0-9a-z_]*\))")
_BLANKS = " \t\r\n"


def read_value(text: str) -> Tuple[str, float]:
    """("value", v), ("not a number", 0.0) or ("out of range", 0.0): a
    decimal or hexadecimal floating literal, inf, infinity or nan (any
    case), with an optional sign and blanks around; nothing else. A literal
    beyond the doubles, or too small for any double above zero, is out of
    range."""
    body = text.strip(_BLANKS)
    negative = body[:1] == "-"
    if body[:1] in ("-", "+"):
        body = body[1:]
    hexadecimal = len(body) > 2 and body[0] == "0" and body[1] in "xX"
    if hexadecimal:
        body = body[2:]
    if not body or body[0] in "+-":
        return "not a number", 0.0
    special = _SPECIAL.fullmatch(body)
    if special:
        value = math.inf if body[:1] in "iI" else math.nan
    elif (_HEXADECIMAL if hexadecimal else _DECIMAL).fullmatch(body):
        try:
            value = float.fromhex(body) if hexadecimal else float(body)
        except OverflowError:
            return "out of range", 0.0
        mantissa = re.split("[pP]" if hexadecimal else "[eE]", body)[0]
        if math.isinf(value) or (value == 0.0 and mantissa.strip("0.") != ""):
            return "out of range", 0.0
    else:
        return "not a number", 0.0
    return "value", -value if negative else value


def parse_value(text: str) -> Optional[float]:
    """The value of `text` as the tool reads it; None for none."""
    status, value = read_value(text)
    return value if status == "value" else None


def rejection(status: str, text: bytes) -> str:
    return f"{status}: {quoted(text)}"


# ---------------------------------------------------------------------------
# Options


class Option:
    """One option of a subcommand: a flag, or one that takes a value."""

    def __init__(self, name: str, takes: Optional[str] = None,
                 check: Optional[Callable[[str], object]] = None, default: object = None) -> None:
        self.name = name
        self.takes = takes  # the value's type name; None for a flag
        self.check = check
        self.default = default


def whole_number(low: int, high: int) -> Callable[[str], object]:
    def check(text: str) -> object:
        body = text[1:] if len(text) > 1 and text[0] == "+" and text[1] != "-" else text
        if not re.fullmatch(r"-?\d+", body):
            raise ValueError(f"not a whole number: {quoted(_arg_bytes(text))}")
        value = int(body)
        if not low <= value <= high:
            raise ValueError(f"out of range {low} to {high}: {quoted(_arg_bytes(text))}")
        return value
    return check


_TRUE = {"true", "t", "yes", "y", "on", "enable", "enabled", "+"}
_FALSE = {"false", "f", "no", "n", "off", "disable", "disabled", "-"}


def _flag_value(name: str, text: str) -> bool:
    lower = text.lower()
    if lower in _TRUE:
        return True
    if lower in _FALSE:
        return False
    if re.fullmatch(r"[+-]?\d+", text):
        return int(text) != 0
    raise ParseError(f"{name}: not a flag value: {quoted(_arg_bytes(text))}")


class Parsed:
    def __init__(self) -> None:
        self.values: Dict[str, object] = {}
        self.positionals: List[str] = []

    def given(self, name: str) -> bool:
        return name in self.values

    def flag(self, name: str) -> bool:
        return bool(self.values.get(name))

    def number(self, name: str) -> Optional[int]:
        value = self.values.get(name)
        assert value is None or isinstance(value, int)
        return value

    def text(self, name: str) -> Optional[str]:
        value = self.values.get(name)
        return None if value is None else str(value)

    def data(self, name: str) -> Optional[bytes]:
        value = self.text(name)
        return None if value is None else _arg_bytes(value)


def parse(options: Sequence[Option], args: Sequence[str], positionals: bool,
          excludes: Sequence[Tuple[str, str]] = (), needs: Sequence[Tuple[str, str]] = (),
          required: Sequence[str] = ()) -> Parsed:
    """The command line of one subcommand, read as the tool reads it."""
    by_name = {option.name: option for option in options}
    parsed = Parsed()
    unexpected: List[str] = []
    i = 0
    while i < len(args):
        arg = args[i]
        i += 1
        if arg == "--":
            if positionals:
                parsed.positionals.extend(args[i:])
            else:
                unexpected.extend(args[i:])
            break
        if len(arg) > 1 and arg[0] == "-":
            name, has_value, value = arg.partition("=")
            option = by_name.get(name) if arg[1] == "-" or len(name) == 2 else None
            if option is None:
                unexpected.append(arg)
                continue
            if option.takes is None:
                parsed.values[name] = _flag_value(name, value) if has_value else True
                continue
            if not has_value:
                if i >= len(args):
                    raise ParseError(f"{name}: 1 required {option.takes} missing")
                value = args[i]
                i += 1
            if name in parsed.values:
                raise ParseError(f"{name}: At Most 1 required but received 2")
            try:
                parsed.values[name] = option.check(value) if option.check else value
            except ValueError as error:
                raise ParseError(f"{name}: {error}") from None
        elif positionals:
            parsed.positionals.append(arg)
        else:
            unexpected.append(arg)
    if unexpected:
        words = " ".join(unexpected)
        raise ParseError(f"The following argument{' was' if len(unexpected) == 1 else 's were'}"
                         f" not expected: {words}")
    for name in required:
        if name not in parsed.values:
            raise ParseError(f"{name} is required")
    for first, second in excludes:
        if first in parsed.values and second in parsed.values:
            raise ParseError(f"{first} excludes {second}")
    for option_name, needed in needs:
        if option_name in parsed.values and needed not in parsed.values:
            raise ParseError(f"{option_name} requires {needed}")
    for option in options:
        if option.name not in parsed.values and option.default is not None:
            parsed.values[option.name] = option.default
    return parsed


def print_help(out: Output, command: str) -> int:
    """The tool's --help text of `command` ("" for the top level)."""
    out.line(HELP[command].replace("{version}", version()).encode())
    return 0


def wants_help(args: Sequence[str]) -> bool:
    for arg in args:
        if arg == "--":
            return False
        if arg in ("-h", "--help"):
            return True
    return False


# ---------------------------------------------------------------------------
# Output


class Output:
    """Standard output as bytes; a failed write ends the run with exit code
    1, as the tool's does."""

    def __init__(self, stream: IO[bytes]) -> None:
        self.stream = stream

    def line(self, data: bytes) -> None:
        self.stream.write(data + b"\n")

    def flush(self) -> None:
        self.stream.flush()


def input_lines(stream: IO[bytes]) -> List[bytes]:
    """The lines of standard input without their LF or CRLF line end."""
    data = stream.read()
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return [line[:-1] if line.endswith(b"\r") else line for line in lines]


def fail_line(out: Output, command: str, message: str) -> None:
    out.flush()
    print(f"numlet {command}: {message}", file=sys.stderr)


# ---------------------------------------------------------------------------
# format

REPRESENTATION_NAMES = ("decimal", "fixed", "significant", "scientific")


def representation(text: str) -> object:
    lower = text.lower()
    for number, name in enumerate(REPRESENTATION_NAMES):
        if lower in (name, str(number)):
            return number
    raise ValueError(f"not a representation: {quoted(_arg_bytes(text))}; use decimal (0), "
                     "fixed (1), significant (2) or scientific (3)")


FORMAT_SWITCHES = ("--trim", "--whole", "--field-width", "--always-exponent", "--significant",
                   "--engineering")
FORMAT_OPTIONS = [Option("--rep", "NAME", representation, 0),
                  Option("--precision", "N", whole_number(INT_MIN, INT_MAX), 2),
                  Option("--digits", "N", whole_number(INT_MIN, INT_MAX), 10)] + [
    Option(name) for name in FORMAT_SWITCHES + ("--table", "-h", "--help")]

TABLE_ROWS = [("decimal", 0, ["--trim", "--whole"]),
              ("fixed", 1, ["--trim", "--whole", "--field-width"]),
              ("significant", 2, ["--whole"]),
              ("scientific", 3, ["--always-exponent", "--significant", "--engineering",
                                 "--trim", "--whole"])]

def take_values(args: Sequence[str]) -> Tuple[List[str], List[str]]:
    """The values of a format command line and its options: "-inf", "-.5"
    and "-1e5" are values wherever they stand; an option that takes a value
    keeps the next argument, whatever it looks like."""
    takes = {option.name for option in FORMAT_OPTIONS if option.takes}
    options: List[str] = []
    values: List[str] = []
    i = 0
    while i < len(args):
        arg = args[i]
        if arg == "--":
            values.extend(args[i + 1:])
            break
        if len(arg) < 2 or arg[0] != "-" or read_value(arg)[0] != "not a number":
            values.append(arg)
        else:
            options.append(arg)
            if arg[1] == "-" and "=" not in arg and arg in takes and i + 1 < len(args):
                i += 1
                options.append(args[i])
        i += 1
    return options, values


class FormatCommand:
    def __init__(self, parsed: Parsed) -> None:
        self.representation = parsed.number("--rep") or 0
        self.precision = parsed.number("--precision")
        self.digits = parsed.number("--digits")
        self.switches = {name: parsed.flag(name) for name in FORMAT_SWITCHES}

    def text(self, value: float, switches: Optional[Dict[str, bool]] = None) -> str:
        on = self.switches if switches is None else switches
        try:
            return format_value(value, self.representation, self.precision or 0,
                                self.digits or 0, trim=on["--trim"], whole=on["--whole"],
                                field_width=on["--field-width"],
                                always_exponent=on["--always-exponent"],
                                significant=on["--significant"],
                                engineering=on["--engineering"])
        except ValueError:
            raise UsageError(f"a text is longer than {LONGEST_TEXT} bytes") from None

    def table(self, out: Output, values: List[Optional[float]], labels: List[str]) -> None:
        lines = [["representation", "switches"] + labels]
        saved = self.representation
        for name, number, switches in TABLE_ROWS:
            self.representation = number
            for mask in range(1 << len(switches)):
                on = dict(self.switches)
                names = []
                for i, switch in enumerate(switches):
                    on[switch] = bool(mask >> i & 1)
                    if on[switch]:
                        names.append(switch)
                line = [name, " ".join(names) or "-"]
                line += ['"' + self.text(v, on) + '"' if v is not None else "" for v in values]
                lines.append(line)
        self.representation = saved
        widths: List[int] = []
        for line in lines:
            widths += [0] * (len(line) - len(widths))
            for i, cell in enumerate(line):
                widths[i] = max(widths[i], len(cell))
        for line in lines:
            text = "".join(cell + " " * (widths[i] - len(cell) + 2) if i + 1 < len(line) else cell
                           for i, cell in enumerate(line))
            out.line(text.rstrip(" ").encode("ascii"))

    def run(self, out: Output, texts: List[str], table: bool) -> int:
        if texts:
            values: List[float] = []
            for text in texts:
                found, value = read_value(text)
                if found != "value":
                    raise UsageError(rejection(found, _arg_bytes(text)))
                values.append(value)
            if table:
                self.table(out, list(values), texts)
            else:
                for value in values:
                    out.line(self.text(value).encode("ascii"))
            return 0
        status = 0
        parsed: List[Optional[float]] = []
        labels: List[str] = []
        for number, line in enumerate(input_lines(sys.stdin.buffer), 1):
            text = line.decode("latin-1")
            if text.strip(" \t") == "":
                if table:
                    parsed.append(None)
                    labels.append("")
                else:
                    out.line(b"")
                continue
            found, value = read_value(text)
            if found != "value":
                fail_line(out, "format", f"line {number}: {rejection(found, line)}")
                status = USAGE_ERROR
            elif table:
                parsed.append(value)
                labels.append(text)
            else:
                out.line(self.text(value).encode("ascii"))
        if table:
            if not parsed:
                raise UsageError("--table needs at least one line")
            self.table(out, parsed, labels)
        return status


def run_format(args: List[str], out: Output) -> int:
    options, values = take_values(args)
    if wants_help(options):
        return print_help(out, "format")
    parsed = parse(FORMAT_OPTIONS, options, positionals=True)
    values += parsed.positionals
    return FormatCommand(parsed).run(out, values, parsed.flag("--table"))


# ---------------------------------------------------------------------------
# Names: code pages and the split options


def code_page_option(text: str) -> object:
    if text.lower() in ("utf-8", "utf8"):
        return 65001
    if re.fullmatch(r"[+-]?\d+", text.strip(" \t")) and text.strip(" \t") == text \
            and INT_MIN < int(text) <= INT_MAX:
        return int(text)
    raise ValueError(f"not utf-8 or a code page number: {quoted(_arg_bytes(text))}")


def locale_code_page() -> int:
    """UTF-8 when the character set of the user's locale (LC_ALL, LC_CTYPE,
    LANG) is UTF-8, else the single-byte page; as the tool decides."""
    previous = locale.setlocale(locale.LC_CTYPE)
    try:
        locale.setlocale(locale.LC_CTYPE, "")
        codeset = locale.nl_langinfo(locale.CODESET)
    except (locale.Error, AttributeError):
        codeset = ""
    finally:
        locale.setlocale(locale.LC_CTYPE, previous)
    return 65001 if codeset.lower() in ("utf-8", "utf8") else 0


def use_code_page(parsed: Parsed) -> int:
    page = parsed.number("--code-page")
    if page is None:
        return locale_code_page()
    if page not in (0, 932, 936, 949, 950, 65001):
        raise UsageError(f'--code-page: unknown code page: "{page}"; use utf-8 (65001), 0, 932, '
                         "936, 949 or 950")
    return page


def split_options() -> List[Option]:
    return [Option("--prefix-separators", "TEXT", None, "."),
            Option("--suffix-separators", "TEXT", None, "."),
            Option("--prefix-count", "N", whole_number(INT_MIN, INT_MAX), 1),
            Option("--suffix-count", "N", whole_number(INT_MIN, INT_MAX), 1),
            Option("--no-prefix"), Option("--no-suffix"),
            Option("--code-page", "PAGE", code_page_option), Option("-h"), Option("--help")]


class SplitSettings:
    """The split options shared by split and shorten."""

    def __init__(self, parsed: Parsed) -> None:
        self.prefix_separators = parsed.data("--prefix-separators")
        self.suffix_separators = parsed.data("--suffix-separators")
        self.prefix_count = parsed.number("--prefix-count") or 0
        self.suffix_count = parsed.number("--suffix-count") or 0
        self.has_prefix = not parsed.flag("--no-prefix")
        self.has_suffix = not parsed.flag("--no-suffix")


def within_budget(out: Output, name: bytes, where: str) -> bool:
    if len(name) <= WORK_BUDGET:
        return True
    out.flush()
    print(f"{where}a name of {len(name)} bytes is over the limit of {WORK_BUDGET} bytes: "
          f"{quoted(name)}", file=sys.stderr)
    return False


def json_string(text: bytes, utf8: bool) -> bytes:
    out = bytearray(b'"')
    i = 0
    while i < len(text):
        byte = text[i]
        if utf8 and byte >= 0x80:
            length = _utf8_sequence(text, i)
            if length > 1:
                out += text[i:i + length]
                i += length
                continue
        if byte in (0x22, 0x5C):
            out += b"\\" + bytes([byte])
        elif byte < 0x20 or byte >= 0x7F:
            out += f"\\u{byte:04x}".encode()
        else:
            out.append(byte)
        i += 1
    return bytes(out + b'"')


def each_name(out: Output, names: List[str], command: str,
              handle: Callable[[bytes], None]) -> int:
    """Names given as arguments are all checked before anything prints; a
    line of standard input over the budget is reported with its number and
    the run goes on, to exit code 2 at the end."""
    if names:
        data = [_arg_bytes(name) for name in names]
        for name in data:
            if not within_budget(out, name, f"numlet {command}: "):
                return USAGE_ERROR
        for name in data:
            handle(name)
        return 0
    status = 0
    for number, line in enumerate(input_lines(sys.stdin.buffer), 1):
        if within_budget(out, line, f"numlet {command}: line {number}: "):
            handle(line)
        else:
            status = USAGE_ERROR
    return status


def run_split(args: List[str], out: Output) -> int:
    options = split_options() + [Option("--suffix-first"), Option("--json")]
    if wants_help(args):
        return print_help(out, "split")
    parsed = parse(options, args, positionals=True)
    page = use_code_page(parsed)
    s = SplitSettings(parsed)
    as_json = parsed.flag("--json")

    def handle(name: bytes) -> None:
        prefix, middle, suffix = split(
            name, prefix_separators=s.prefix_separators, suffix_separators=s.suffix_separators,
            prefix_count=s.prefix_count, suffix_count=s.suffix_count, has_prefix=s.has_prefix,
            has_suffix=s.has_suffix, suffix_first=parsed.flag("--suffix-first"), code_page=page)
        if as_json:
            utf8 = page == 65001
            out.line(b'{"name":' + json_string(name, utf8) + b',"prefix":' +
                     json_string(prefix, utf8) + b',"middle":' + json_string(middle, utf8) +
                     b',"suffix":' + json_string(suffix, utf8) + b"}")
        else:
            out.line(b"[" + prefix + b"][" + middle + b"][" + suffix + b"]")

    return each_name(out, parsed.positionals, "split", handle)


# ---------------------------------------------------------------------------
# shorten


def run_shorten(args: List[str], out: Output) -> int:
    options = split_options() + [
        Option("--width", "PX", whole_number(0, INT_MAX)), Option("--segments"),
        Option("--hide-middle"), Option("--at-start"),
        Option("--size", "BYTES", whole_number(0, UINT_MAX), 4096), Option("--in-place"),
        Option("--font", "FAMILY"), Option("--style", "STYLE"), Option("--font-file", "PATH"),
        Option("--font-size", "PX", whole_number(1, 4096)),
        Option("--pitch", "PX", whole_number(1, 1 << 20)),
        Option("--fallback-pitch", "PX", whole_number(1, 1 << 20)), Option("--kerning"),
        Option("--explain"), Option("--render", "FILE")]
    if wants_help(args):
        return print_help(out, "shorten")
    parsed = parse(options, args, positionals=True,
                   excludes=[("--font-file", "--font"), ("--pitch", "--font"),
                             ("--pitch", "--font-file"), ("--pitch", "--font-size"),
                             ("--kerning", "--pitch")],
                   needs=[("--style", "--font")], required=["--width"])
    page = use_code_page(parsed)
    if parsed.given("--render"):
        raise UsageError("--render is not available here; use the numlet tool")
    width = parsed.number("--width") or 0
    pitch = parsed.number("--pitch")
    font = parsed.text("--font")
    style = parsed.text("--style")
    font_file = parsed.text("--font-file")
    font_size = parsed.number("--font-size") or 16
    kerning = parsed.flag("--kerning")
    if pitch is None:
        try:
            shorten(b"", 0, font=font, font_style=style, font_file=font_file,
                    font_size=font_size, kerning=kerning, code_page=page)
        except ValueError as error:
            reason = str(error).replace("no font measurer: ", "")
            pitch = parsed.number("--fallback-pitch")
            if pitch is None:
                raise RunError(f"{reason}\n(--pitch PX measures at a fixed pitch, "
                               "--fallback-pitch PX does so only when the font is missing)") \
                    from None
            print(f"numlet shorten: {reason}; measuring at a fixed pitch of {pitch} px",
                  file=sys.stderr)
    s = SplitSettings(parsed)
    explain = Explainer(pitch, font, style, font_file, font_size, kerning, page) \
        if parsed.flag("--explain") else None

    def handle(name: bytes) -> None:
        split_settings: Dict[str, Any] = dict(prefix_separators=s.prefix_separators,
                              suffix_separators=s.suffix_separators,
                              prefix_count=s.prefix_count, suffix_count=s.suffix_count,
                              has_prefix=s.has_prefix, has_suffix=s.has_suffix)
        switches: Dict[str, Any] = dict(hide_middle=parsed.flag("--hide-middle"),
                        at_start=parsed.flag("--at-start"),
                        by_segments=parsed.flag("--segments"), size=parsed.number("--size"),
                        in_place=parsed.flag("--in-place"), code_page=page)
        if explain is None:
            fitted, _ = shorten(
                name, width, pitch=pitch, font=None if pitch else font,
                font_style=None if pitch else style, font_file=None if pitch else font_file,
                font_size=font_size, kerning=kerning and not pitch,
                **split_settings, **switches)
        else:
            fitted = explain.fit(name, width, split_settings, switches)
        out.line(fitted)

    return each_name(out, parsed.positionals, "shorten", handle)


class Explainer:
    """--explain: the measurements of each name on standard error, as the
    tool lists them. The names are measured through a callable that passes
    each measurement on to the measurer the options ask for, so the library
    sees the same widths."""

    def __init__(self, pitch: Optional[int], font: Optional[str], style: Optional[str],
                 font_file: Optional[str], font_size: int, kerning: bool, page: int) -> None:
        import ctypes
        from . import _font, _library, set_code_page
        self.ctypes = ctypes
        if pitch is not None:
            # The fixed-pitch measurer, called directly, counts the
            # characters of the selected page.
            set_code_page(page)
            self.pitch = ctypes.c_int(pitch)
            self.measurer = _library.core().numlet_fixed_pitch_measurer(
                ctypes.byref(self.pitch))
        else:
            self.font = _font(font, style, font_file, font_size, kerning,
                              1252 if page == 0 else page)
            self.measurer = self.font.measurer
        self.count = 0

    def measure(self, text: bytes) -> Tuple[bool, int]:
        width = self.ctypes.c_int(0)
        ok = self.measurer.measure_text(self.measurer.context, text, len(text),
                                        self.ctypes.byref(width)) != 0
        return ok, width.value if ok else 0

    def average(self) -> int:
        width = self.ctypes.c_int(0)
        ok = self.measurer.average_char_width(self.measurer.context, self.ctypes.byref(width))
        return width.value if ok else 0

    def traced(self, text: bytes) -> int:
        self.count += 1
        ok, width = self.measure(text)
        shown = text.decode("utf-8", "surrogateescape")
        print(f'  measure "{shown}" -> ' + (f"{width}" if ok else "failed (0)"), file=sys.stderr,
              flush=True)
        return width

    def fit(self, name: bytes, width: int, split_settings: Dict[str, Any],
            switches: Dict[str, Any]) -> bytes:
        shown = name.decode("utf-8", "surrogateescape")
        print(f'"{shown}" into {width} px', file=sys.stderr)
        self.count = 0
        fitted, shortened = shorten(name, width, measure=self.traced,
                                    average_width=self.average(), **split_settings,
                                    **switches)
        name_width = self.measure(name)[1]
        ellipsis = self.measure(b"...")[1]
        average = self.average()
        print(f"  name {name_width} px, ellipsis {ellipsis} px, average {average} px",
              file=sys.stderr)
        if name_width > width:
            excess = name_width - width + ellipsis
            line = f"  excess {excess} = {name_width} - {width} + {ellipsis}"
            if average != 0:
                estimate = abs(excess) // abs(average) * (1 if (excess < 0) == (average < 0) else -1)
                if excess % average != 0 and (excess < 0) == (average < 0):
                    estimate += 1
                line += f", estimate {estimate} characters"
            else:
                line += ", no estimate (average 0)"
            print(line, file=sys.stderr)
        code_page = switches["code_page"]
        prefix, middle, suffix = split(name, code_page=code_page,
                                       suffix_first=switches["at_start"], **split_settings)
        parts = b"[" + prefix + b"][" + middle + b"][" + suffix + b"]"
        print("  split " + parts.decode("utf-8", "surrogateescape"), file=sys.stderr)
        measured = self.count
        print(f'  result "{fitted.decode("utf-8", "surrogateescape")}" '
              f"{self.measure(fitted)[1]} px, {'shortened' if shortened else 'not shortened'}, "
              f"{measured} measurement{'' if measured == 1 else 's'}", file=sys.stderr)
        return bytes(fitted)


# ---------------------------------------------------------------------------
# extend

FLAG_NAMES = {"XN_LEVEL1": XN_LEVEL1, "XN_LEVEL3": XN_LEVEL3, "XN_PARENT": XN_PARENT,
              "XN_LEVEL2": XN_LEVEL2, "XN_QUOTE": XN_QUOTE,
              "XN_NO_ALTERNATIVE": XN_NO_ALTERNATIVE, "XN_LEVELS_PARENT": XN_LEVELS_PARENT,
              "XN_LEVELS_LEVEL2": XN_LEVELS_LEVEL2}
EXTEND_PIECES = ("--name", "--alternative", "--level1", "--level2", "--level3", "--parent",
                 "--owner", "--suffix")


def parse_flags(text: str) -> Optional[int]:
    """A number (decimal, "010" being ten, or 0x hexadecimal, up to 32 bits;
    negative ones as their two's complement) or XN_ names joined by ",",
    "|" or "+"."""
    if text[:1].isdigit() or text[:1] == "-":
        body = text[1:] if text[:1] == "-" else text
        base = 10
        if len(body) > 2 and body[0] == "0" and body[1] in "xX":
            base, body = 16, body[2:]
        if not re.fullmatch(r"[0-9a-fA-F]+" if base == 16 else r"[0-9]+", body):
            return None
        magnitude = int(body, base)
        if magnitude > (0x80000000 if text[:1] == "-" else 0xFFFFFFFF):
            return None
        bits = (-magnitude if text[:1] == "-" else magnitude) & 0xFFFFFFFF
        return bits - 2 ** 32 if bits > INT_MAX else bits
    flags = 0
    for word in re.split(r"[,|+]", text):
        word = word.upper()
        if not word.startswith("XN_"):
            word = "XN_" + word
        if word not in FLAG_NAMES:
            return None
        flags |= FLAG_NAMES[word]
    return flags


def run_extend(args: List[str], out: Output) -> int:
    options = [Option(name, "TEXT") for name in EXTEND_PIECES] + [
        Option("--owner-first"), Option("--prefer-alternative"), Option("--by-owner"),
        Option("--by-levels"), Option("--flags", "FLAGS"),
        Option("--size", "BYTES", whole_number(0, 1 << 20), 4096),
        Option("--code-page", "PAGE", code_page_option), Option("-h"), Option("--help")]
    if wants_help(args):
        return print_help(out, "extend")
    parsed = parse(options, args, positionals=False, excludes=[("--by-owner", "--by-levels")])
    page = use_code_page(parsed)
    flags_text = parsed.text("--flags")
    flags = None if flags_text is None else parse_flags(flags_text)
    if flags_text is not None and flags is None:
        raise UsageError(f"--flags: not a number or a list of XN_ names: "
                         f"{quoted(_arg_bytes(flags_text))}")
    pieces = {option: parsed.data(option) for option in EXTEND_PIECES}
    for option, piece in pieces.items():
        if piece is not None and not within_budget(out, piece, f"numlet extend: {option}: "):
            return USAGE_ERROR
    by_owner: Optional[bool] = None
    if parsed.flag("--by-owner"):
        by_owner = True
    elif parsed.flag("--by-levels"):
        by_owner = False
    composed = extend(pieces["--name"] or b"", alternative=pieces["--alternative"],
                      level1=pieces["--level1"], level2=pieces["--level2"],
                      level3=pieces["--level3"], parent=pieces["--parent"],
                      owner=pieces["--owner"], suffix=pieces["--suffix"], by_owner=by_owner,
                      owner_first=parsed.flag("--owner-first"),
                      prefer_alternative=parsed.flag("--prefer-alternative"), flags=flags,
                      size=parsed.number("--size") or 0, code_page=page)
    out.line(composed)
    return 0


# ---------------------------------------------------------------------------

COMMANDS: Dict[str, Callable[[List[str], Output], int]] = {
    "format": run_format, "split": run_split, "shorten": run_shorten, "extend": run_extend}

def run(argv: List[str], out: Output) -> int:
    """The exit code of one command line."""
    position = next((i for i, arg in enumerate(argv) if not arg.startswith("-")), None)
    if position is not None and argv[position] not in COMMANDS:
        print(f"numlet: unknown subcommand: {quoted(_arg_bytes(argv[position]))}; use "
              f"{SUBCOMMANDS}", file=sys.stderr)
        return USAGE_ERROR
    before = argv if position is None else argv[:position]
    for arg in before:
        if arg in ("-h", "--help"):
            return print_help(out, "")
        if arg == "--version":
            out.line(f"numlet {version()}".encode())
            return 0
    if before:
        raise ParseError(f"The following argument was not expected: {before[0]}")
    if position is None:
        print(f"numlet: a subcommand is required: {SUBCOMMANDS}", file=sys.stderr)
        return USAGE_ERROR
    return COMMANDS[argv[position]](argv[position + 1:], out)


def main(argv: Optional[List[str]] = None) -> int:
    out = Output(sys.stdout.buffer)
    arguments = sys.argv[1:] if argv is None else argv
    command = _command_name(arguments)
    try:
        status = run(arguments, out)
    except UsageError as error:
        out_flush_quietly(out)
        print(f"{command}: {error}", file=sys.stderr)
        if isinstance(error, ParseError):
            print("Run with --help for more information.", file=sys.stderr)
        return USAGE_ERROR
    except RunError as error:
        out_flush_quietly(out)
        print(f"{command}: {error}", file=sys.stderr)
        return RUN_ERROR
    except OSError as error:
        return write_failed(command, error)
    except MemoryError:
        print(f"{command}: out of memory", file=sys.stderr)
        return RUN_ERROR
    try:
        out.flush()
    except OSError as error:
        return write_failed(command, error)
    return status


def _command_name(argv: List[str]) -> str:
    name = next((arg for arg in argv if not arg.startswith("-")), None)
    return f"numlet {name}" if name in COMMANDS else "numlet"


def out_flush_quietly(out: Output) -> None:
    try:
        out.flush()
    except OSError:
        pass


def write_failed(command: str, error: OSError) -> int:
    """The tool's message for output that could not be written; standard
    output then goes nowhere, so that nothing else fails at exit."""
    reason = os.strerror(error.errno) if error.errno else str(error)
    print(f"{command}: cannot write standard output: {reason}", file=sys.stderr)
    try:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, sys.stdout.fileno())
    except (OSError, ValueError):
        pass
    return RUN_ERROR


if __name__ == "__main__":
    # A closed pipe ends the run quietly, as it ends other filters.
    if hasattr(signal, "SIGPIPE"):
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
