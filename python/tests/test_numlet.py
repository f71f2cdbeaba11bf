"""The Python package against the library's documented texts and the numlet
tool. The library comes from $NUMLET_LIBRARY (the build sets it), the tool
from $NUMLET_TOOL."""

from __future__ import annotations

import array
import decimal
import doctest
import fractions
import gc
import math
import os
import random
import struct
import subprocess
import sys
import threading
import tracemalloc
import unittest
import weakref

import numlet
import numlet.__main__

SEED = 20261225


def load_tests(loader, tests, pattern):
    # The examples of the docstrings are tests too.
    tests.addTests(doctest.DocTestSuite(numlet))
    tests.addTests(doctest.DocTestSuite(numlet.__main__))
    return tests


class CodePage:
    """Selects a code page for the block and restores the one before."""

    def __init__(self, page):
        self.page = page

    def __enter__(self):
        self.before = numlet.get_code_page()
        numlet.set_code_page(self.page)

    def __exit__(self, *exc):
        numlet.set_code_page(self.before)


class FormatTexts(unittest.TestCase):
    # (arguments, expected text), from the documentation of the settings.
    CASES = [
        ((0.125,), {}, " 0.13"),
        ((-2.5,), {}, "-2.50"),
        ((12345.678,), {}, " 12345.68"),
        ((1e10,), {}, " 1.00e+10"),
        ((3.14159, "fixed"), dict(precision=2, field_width=True, digits=8), "    3.14"),
        ((3.14159, 1), dict(precision=2), "3.14"),
        ((12345.678, "significant"), dict(digits=3), "12300"),
        ((0.05, "significant"), dict(digits=15), "5e-2"),
        ((12345.678, "scientific"), dict(precision=2, always_exponent=True), " 1.23e+4"),
        ((12345.678, "scientific"), dict(precision=2, always_exponent=True, engineering=True),
         " 12.3e+3"),
        ((0.00012345, "scientific"), dict(precision=3, always_exponent=True, significant=True),
         " 1.23e-4"),
        ((1e12, "Scientific"), dict(precision=2, digits=10), " 1.00e+12"),
        ((0.05,), dict(precision=3, trim=True), " 0.05"),
        ((42,), dict(precision=3, whole=True), " 42.000"),
        ((42,), dict(precision=3, whole=True, trim=True), " 42"),
        ((1234.5678,), dict(no_decimals=True), " 1235"),
        ((math.inf,), {}, " inf"),
        ((-math.inf, "fixed"), {}, "-inf"),
        ((math.nan, "significant"), {}, ""),
        ((1.0, 4), {}, ""),
        ((1.0, -1), {}, ""),
        ((1.0, 2 ** 31 - 1), {}, ""),
        ((0.1, "decimal"), dict(precision=-1, digits=3), " 0.100"),
        ((1.0, "fixed"), dict(precision=400), "1." + "0" * 400),
        ((1.0, "fixed"), dict(precision=400, size=352), "1." + "0" * 349),
        ((1.0, "fixed"), dict(precision=400, size=360), "1." + "0" * 357),
        ((1.0, "fixed"), dict(precision=400, size=4096), "1." + "0" * 400),
        ((1.5,), dict(size=10 ** 9), " 1.50"),
    ]

    def test_documented_texts(self):
        for args, kwargs, expected in self.CASES:
            with self.subTest(args=args, kwargs=kwargs):
                self.assertEqual(numlet.format(*args, **kwargs), expected)
                self.assertEqual(numlet.format_many([args[0]], *args[1:], **kwargs), [expected])

    def test_format_flags_is_the_flags_export(self):
        cases = [
            ((0.125, "decimal", 2, 0, 0), " 0.13"),
            ((0.1, "significant", 0, 0, 0), "0.10000000000000001"),
            ((0.05, 0, 3, 10, numlet.TRIM_ZEROS), " 0.05"),
            ((3.14159, "fixed", 2, 8, numlet.FIELD_WIDTH), "    3.14"),
            ((12345.678, 3, 2, 10, numlet.ALWAYS_EXPONENT | numlet.ENGINEERING), " 12.3e+3"),
            ((42.0, 0, 3, 10, numlet.WHOLE_NUMBER | 0xFFFF00), " 42.000"),
            ((1.0, 9, 2, 10, 0), ""),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(numlet.format_flags(*args), expected)

    def test_bad_settings_raise_value_errors_that_say_why(self):
        cases = [
            (dict(representation="percent"), "unknown representation 'percent'"),
            (dict(representation=2 ** 31), "out of range"),
            (dict(precision=-2 ** 31 - 1), "precision"),
            (dict(digits=2 ** 40), "digits"),
            (dict(size=351), "smallest buffer"),
            (dict(size=2 ** 31), "size"),
        ]
        for kwargs, message in cases:
            with self.subTest(kwargs=kwargs):
                with self.assertRaisesRegex(ValueError, message):
                    numlet.format(1.0, **kwargs)
                with self.assertRaisesRegex(ValueError, message):
                    numlet.format_many([1.0], **kwargs)
        with self.assertRaisesRegex(ValueError, "flags"):
            numlet.format_flags(1.0, 0, 2, 10, -1)
        with self.assertRaisesRegex(ValueError, "flags"):
            numlet.format_flags(1.0, 0, 2, 10, 2 ** 64)
        with self.assertRaises(TypeError):
            numlet.format("1.0")
        with self.assertRaises(TypeError):
            numlet.format_flags("1.0", 0, 2, 10, 0)
        # The extremes of the C types are accepted, as the export accepts them.
        self.assertEqual(numlet.format(1.0, precision=-2 ** 31, digits=2 ** 31 - 1, size=352),
                         numlet.format_flags(1.0, 0, -2 ** 31, 2 ** 31 - 1, 0, size=352))

    def test_repeated_settings_give_the_texts_of_the_checked_path(self):
        # A call with the settings of the one before takes the prepared
        # path; one with a size always the checked one.
        rng = random.Random(SEED)
        values = random_values(rng, 300) + [1.7976931348623157e308, -5e-324, math.inf]
        settings = [dict(), dict(precision=0), dict(representation="fixed", precision=20),
                    dict(representation=1, precision=400), dict(representation=1, digits=400),
                    dict(representation="significant", digits=21), dict(precision=-1, digits=7),
                    dict(representation=3, precision=20), dict(representation=7)]
        for kwargs in settings:
            with self.subTest(**kwargs):
                expected = [numlet.format(v, **kwargs, size=4096) for v in values]
                self.assertEqual([numlet.format(v, **kwargs) for v in values], expected)

    def test_format_many_grows_its_block_for_long_texts(self):
        values = [1.0, -2.0, 3.5] * 50
        texts = numlet.format_many(values, "fixed", precision=300, size=400)
        self.assertEqual(texts, [numlet.format(v, "fixed", precision=300, size=400)
                                 for v in values])
        self.assertEqual(numlet.format_many([]), [])
        self.assertEqual(numlet.format_many(iter([0.5, 1])), [" 0.50", " 1.00"])

    def test_threads_format_at_once(self):
        rng = random.Random(SEED)
        values = [rng.uniform(-1e9, 1e9) for _ in range(2000)]
        settings = [dict(precision=p, representation=r) for p in (0, 2, 5) for r in range(4)]
        expected = {i: [numlet.format(v, **s) for v in values] for i, s in enumerate(settings)}
        failures = []
        start = threading.Barrier(8)

        def work(thread):
            start.wait()
            for round_ in range(3):
                i = (thread + round_) % len(settings)
                if [numlet.format(v, **settings[i]) for v in values] != expected[i]:
                    failures.append((thread, i))
                if numlet.format_many(values, **settings[i]) != expected[i]:
                    failures.append((thread, i, "many"))

        threads = [threading.Thread(target=work, args=(t,)) for t in range(8)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(failures, [])


class Half(float):
    """A float that float() turns into 0.5."""

    def __float__(self):
        return 0.5


def random_values(rng, count):
    values = []
    for _ in range(count):
        kind = rng.randrange(3)
        if kind == 0:
            value = struct.unpack("<d", rng.randbytes(8))[0]
            # The tool reads every NaN as the positive one.
            values.append(math.nan if math.isnan(value) else value)
        elif kind == 1:
            values.append(math.ldexp(rng.randrange(-10 ** 6, 10 ** 6), rng.randrange(-40, 40)))
        else:
            values.append(rng.randrange(-10 ** 7, 10 ** 7) / 1000)
    return values


@unittest.skipUnless(os.environ.get("NUMLET_TOOL"), "NUMLET_TOOL names no numlet tool")
class AgreesWithTheTool(unittest.TestCase):
    SETTINGS = [
        ([], {}),
        (["--rep", "fixed", "--precision", "3", "--trim"], dict(representation=1, precision=3,
                                                               trim=True)),
        (["--rep", "fixed", "--field-width", "--digits", "12", "--precision", "1"],
         dict(representation=1, field_width=True, digits=12, precision=1)),
        (["--rep", "significant", "--digits", "6", "--whole"],
         dict(representation=2, digits=6, whole=True)),
        (["--rep", "scientific", "--always-exponent", "--engineering", "--precision", "2"],
         dict(representation=3, always_exponent=True, engineering=True, precision=2)),
        (["--rep", "scientific", "--significant", "--precision", "4", "--digits", "4"],
         dict(representation=3, significant=True, precision=4, digits=4)),
        (["--precision", "-1", "--digits", "7"], dict(precision=-1, digits=7)),
        (["--rep", "decimal", "--precision", "20", "--whole"], dict(precision=20, whole=True)),
    ]

    def test_ten_thousand_random_values(self):
        print(f"\nrandom seed {SEED}", file=sys.stderr)
        rng = random.Random(SEED)
        values = random_values(rng, 10000)
        per_setting = len(values) // len(self.SETTINGS)
        for index, (arguments, kwargs) in enumerate(self.SETTINGS):
            chunk = values[index * per_setting:(index + 1) * per_setting]
            done = subprocess.run([os.environ["NUMLET_TOOL"], "format", *arguments],
                                  input="\n".join(v.hex() for v in chunk) + "\n",
                                  capture_output=True, text=True, check=True)
            expected = done.stdout.split("\n")[:-1]
            with self.subTest(arguments=arguments):
                self.assertEqual(len(expected), len(chunk))
                self.assertEqual([numlet.format(v, **kwargs) for v in chunk], expected)
                kwargs = dict(kwargs, size=4096)
                self.assertEqual([numlet.format(v, **kwargs) for v in chunk], expected)
                self.assertEqual(numlet.format_many(chunk, **kwargs), expected)

    def test_the_module_command_prints_what_the_tool_prints(self):
        arguments = ["format", "0.125", "-2.5", "0x1.8p1", "inf", "-0", "--precision", "2"]
        tool = subprocess.run([os.environ["NUMLET_TOOL"], *arguments], capture_output=True,
                              text=True, check=True)
        module = subprocess.run([sys.executable, "-m", "numlet", *arguments],
                                capture_output=True, text=True, check=True)
        self.assertEqual(module.stdout, tool.stdout)
        self.assertEqual(module.stdout.split("\n")[0], " 0.13")
        bad = subprocess.run([sys.executable, "-m", "numlet", "format", "abc"],
                             capture_output=True, text=True)
        self.assertEqual(bad.returncode, 2)
        self.assertIn('not a number: "abc"', bad.stderr)


class Names(unittest.TestCase):
    def test_split_examples(self):
        cases = [
            (("System.Unit.Group.Item",), {}, ("System.", "Unit.Group", ".Item")),
            (("A.B",), {}, ("A.", "", "B")),
            (("A.B",), dict(suffix_first=True), ("A", "", ".B")),
            (("A.B.C.D",), dict(prefix_count=2, suffix_count=2), ("A.B.", "", "C.D")),
            (("A.B.C",), dict(has_prefix=False, suffix_count=2), ("", "A", ".B.C")),
            (("Bus:Node.Msg.Sig",), dict(prefix_separators=":."), ("Bus:", "Node.Msg", ".Sig")),
            (("A.B",), dict(prefix_separators=None, suffix_separators=None), ("A.B", "", "")),
            ((b"A.\xff.B",), {}, (b"A.", b"\xff", b".B")),
            (("",), {}, ("", "", "")),
        ]
        for args, kwargs, expected in cases:
            with self.subTest(args=args, kwargs=kwargs):
                self.assertEqual(numlet.split(*args, **kwargs), expected)

    def test_shorten_examples(self):
        name = "System.Unit.Group.Item"
        cases = [
            (dict(width=180, pitch=10), ("System.Uni...Item", True)),
            (dict(width=180, pitch=10, at_start=True), ("System...oup.Item", True)),
            (dict(width=150, pitch=10), ("System...Item", True)),
            (dict(width=150, pitch=10, by_segments=True), ("System...Item", True)),
            (dict(width=1000, pitch=10), (name, False)),
            (dict(width=1000, pitch=10, hide_middle=True), ("System...Item", True)),
            (dict(width=10, pitch=10, enabled=False), (name, False)),
            (dict(width=180, pitch=10, size=5), ("Syste", True)),
            (dict(width=180, pitch=10, in_place=True), ("System.Uni...Item", True)),
            (dict(width=150, font="DejaVu Sans", font_size=13), ("System.Unit.Gr...Item", True)),
        ]
        for kwargs, expected in cases:
            with self.subTest(kwargs=kwargs):
                self.assertEqual(numlet.shorten(name, **kwargs), expected)
        self.assertEqual(numlet.shorten(b"System.Unit.Group.Item", 180, pitch=10),
                         (b"System.Uni...Item", True))

    def test_a_python_measurer(self):
        seen = []

        def measure(text):
            seen.append(text)
            return 10 * len(text)

        self.assertEqual(numlet.shorten("System.Unit.Group.Item", 180, measure=measure),
                         ("System.Uni...Item", True))
        self.assertIn("System.Unit.Group.Item", seen)
        self.assertTrue(all(isinstance(t, str) for t in seen))
        # The average width may be given; bytes names are measured as bytes.
        self.assertEqual(numlet.shorten(b"System.Unit.Group.Item", 150, average_width=10,
                                        measure=lambda t: 10 * len(t)), (b"System...Item", True))
        # Double-byte names reach the measurer as whole characters.
        with CodePage(932):
            name = "\u30b7\u30b9\u30c6\u30e0.\u30e6\u30cb\u30c3\u30c8\u30b0\u30eb.X"
            text, shortened = numlet.shorten(name, 70, measure=lambda t: 10 * len(t))
            self.assertTrue(shortened)
            self.assertEqual(text, numlet.shorten(name, 70, pitch=10)[0])

    def test_a_measurer_that_raises_raises_after_the_call_and_leaks_nothing(self):
        class Failure(Exception):
            pass

        class Measure:
            calls = 0

            def __call__(self, text):
                self.calls += 1
                raise Failure("cannot measure " + text)

        measure = Measure()
        with self.assertRaises(Failure) as raised:
            numlet.shorten("System.Unit.Group.Item", 150, measure=measure)
        self.assertEqual(measure.calls, 1, "no measurement after the first failure")
        self.assertIn("cannot measure", str(raised.exception))
        failure = weakref.ref(raised.exception)
        watched = weakref.ref(measure)
        del raised, measure
        gc.collect()
        self.assertIsNone(watched())
        self.assertIsNone(failure())
        for bad, error in ((lambda t: "wide", TypeError), (lambda t: 2 ** 40, ValueError)):
            with self.assertRaises(error):
                numlet.shorten("System.Unit.Group.Item", 150, measure=bad)

    def test_bad_name_arguments(self):
        with self.assertRaisesRegex(ValueError, "NUL"):
            numlet.split("A\0B")
        with self.assertRaisesRegex(ValueError, "one measurer"):
            numlet.shorten("A.B", 10, pitch=1, measure=len)
        with self.assertRaisesRegex(ValueError, "width"):
            numlet.shorten("A.B", 2 ** 31, pitch=1)
        with self.assertRaisesRegex(ValueError, "prefix_count"):
            numlet.split("A.B", prefix_count=2 ** 31)
        with self.assertRaisesRegex(ValueError, "no font measurer"):
            numlet.shorten("A.B", 10, font_file="/nonexistent/font.ttf")
        with self.assertRaisesRegex(ValueError, "unknown code page 1252"):
            numlet.set_code_page(1252)
        with self.assertRaises(TypeError):
            numlet.extend("Speed", owner=b"Node1")
        with self.assertRaises(UnicodeEncodeError):  # a ValueError
            numlet.split(b"A.B", prefix_separators="\u4e00", code_page=0)

    def test_extend_examples(self):
        levels = dict(level1="Net", level2="Unit", level3="Box", parent="Group")
        every = numlet.XN_LEVEL1 | numlet.XN_LEVEL3 | numlet.XN_LEVELS_PARENT | \
            numlet.XN_LEVELS_LEVEL2
        owned = dict(owner="Node1", level2="Unit", parent="Group", by_owner=True)
        cases = [
            (dict(levels, flags=every), "Net.Unit.Box.Group.Speed"),
            (dict(levels, flags=every, size=5), "Net.U"),
            (dict(owned, flags=numlet.XN_PARENT | numlet.XN_LEVEL2), "Unit.Group.Speed@Node1"),
            (dict(owned, flags=0x18, owner_first=True), "Node1@Unit.Group.Speed"),
            (dict(alternative="Velocity", prefer_alternative=True, suffix="[3]"),
             "Velocity[3]"),
            (dict(flags=numlet.XN_QUOTE), "'Speed'"),
        ]
        for kwargs, expected in cases:
            with self.subTest(kwargs=kwargs):
                self.assertEqual(numlet.extend("Speed", **kwargs), expected)
        self.assertEqual(numlet.extend(b"Speed", owner=b"N", by_owner=True), b"Speed@N")
        self.assertEqual(numlet.extend(), "")


class CodePages(unittest.TestCase):
    def test_import_leaves_the_code_page_and_set_code_page_changes_it(self):
        code = ("import ctypes, os, numlet\n"
                "lib = ctypes.CDLL(os.environ['NUMLET_LIBRARY'])\n"
                "lib.numlet_set_code_page(936)\n"
                "import importlib; importlib.reload(numlet)\n"
                "print(numlet.get_code_page(), numlet.codec())\n")
        done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                              check=True)
        self.assertEqual(done.stdout, "936 gbk\n")

    def test_names_use_the_codec_of_the_selected_page(self):
        cases = [
            (0, "A.\u00e9\u00ff.B", ("A.", "\u00e9\u00ff", ".B")),
            (932, "\u30b7.\u8868.\u30c6", ("\u30b7.", "\u8868", ".\u30c6")),
            (936, "\u4e2d.\u6587.\u5b57", ("\u4e2d.", "\u6587", ".\u5b57")),
            (949, "\ud55c.\uad6d.\uc5b4", ("\ud55c.", "\uad6d", ".\uc5b4")),
            (950, "\u4e2d.\u6587.\u5b57", ("\u4e2d.", "\u6587", ".\u5b57")),
        ]
        for page, name, expected in cases:
            with self.subTest(page=page), CodePage(page):
                self.assertEqual(numlet.split(name), expected)
                encoded = name.encode(numlet.codec(page))
                self.assertEqual(numlet.split(encoded),
                                 tuple(p.encode(numlet.codec(page)) for p in expected))
        # Every byte of page 0 round-trips through str.
        every = bytes(range(1, 256)).replace(b".", b"")
        self.assertEqual(numlet.split("." + every.decode("latin-1") + "."),
                         (".", every.decode("latin-1"), "."))

    def test_utf8_page(self):
        # The library always has UTF-8: a refusal is a failure.
        before = numlet.get_code_page()
        numlet.set_code_page(65001)
        try:
            self.assertEqual(numlet.codec(), "utf-8")
            self.assertEqual(numlet.split("\u00e9t\u00e9.\u4e2d\u6587.\U0001f600"),
                             ("\u00e9t\u00e9.", "\u4e2d\u6587", ".\U0001f600"))
            # Ill-formed bytes round-trip as surrogate escapes.
            self.assertEqual(numlet.split("a.\udcff.b"), ("a.", "\udcff", ".b"))
        finally:
            numlet.set_code_page(before)


class Library(unittest.TestCase):
    def test_version_is_the_library_version(self):
        self.assertRegex(numlet.version(), r"^\d+\.\d+\.\d+$")

    def test_a_missing_library_names_every_path_tried(self):
        code = "import numlet; numlet.format(1.0)"
        env = dict(os.environ, NUMLET_LIBRARY="/nonexistent/libnumlet.so")
        done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                              env=env)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("LibraryNotFoundError", done.stderr)
        self.assertIn("/nonexistent/libnumlet.so", done.stderr)
        self.assertIn("NUMLET_LIBRARY", done.stderr)
        # Without the variable, the system's loader is tried by name.
        env = {k: v for k, v in os.environ.items() if k != "NUMLET_LIBRARY"}
        env["LD_LIBRARY_PATH"] = "/nonexistent"
        done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                              env=env)
        if done.returncode != 0:
            self.assertIn("libnumlet.so.0", done.stderr)

class TheToolsDefaultsAndChecks(unittest.TestCase):
    def test_extend_takes_the_tools_defaults(self):
        cases = [
            (dict(owner="Node1"), "Speed@Node1"),
            (dict(level1="Net", parent="Group"), "Net.Group.Speed"),
            (dict(level1="Net", level2="Unit", level3="Box", parent="Group"),
             "Net.Unit.Box.Group.Speed"),
            (dict(owner="Node1", level2="Unit", parent="Group"), "Unit.Group.Speed@Node1"),
            (dict(owner="Node1", level1="Net", by_owner=False), "Net.Speed"),
            (dict(level2="Unit", by_owner=True), "Unit.Speed"),
            (dict(level1="Net", parent="Group", flags=0), "Speed"),
            (dict(owner="Node1", owner_first=True, flags=0), "Node1@Speed"),
            (dict(level1="", parent="Group"), "Group.Speed"),
        ]
        for kwargs, expected in cases:
            with self.subTest(kwargs=kwargs):
                self.assertEqual(numlet.extend("Speed", **kwargs), expected)

    # (call, exception, message pattern): the checks of every function.
    BAD = [
        (lambda: numlet.format(None), TypeError, "value must be a real number, not NoneType"),
        (lambda: numlet.format("1.0"), TypeError, "not str"),
        (lambda: numlet.format(10 ** 400), ValueError, "out of the range of a double"),
        (lambda: numlet.format(1.0, precision=3.0), TypeError, "precision must be an int"),
        (lambda: numlet.format(1.0, digits=True), TypeError, "digits must be an int"),
        (lambda: numlet.format(1.0, trim="no"), TypeError, "trim must be a bool"),
        (lambda: numlet.format(1.0, whole=2), ValueError, "whole must be True or False"),
        (lambda: numlet.format(1.0, no_decimals=None), TypeError, "no_decimals must be a bool"),
        (lambda: numlet.format(1.0, representation=None), TypeError, "representation"),
        (lambda: numlet.format(1.0, size=351), ValueError, "smallest buffer"),
        (lambda: numlet.format(1.0, size=3.5), TypeError, "size must be an int"),
        (lambda: numlet.format_flags(1.0, 0, 2, 10, -1), ValueError, "flags -1 is out of range"),
        (lambda: numlet.format_many(b"\x00" * 8), TypeError, "not bytes"),
        (lambda: numlet.format_many(bytearray(8)), TypeError, "not bytearray"),
        (lambda: numlet.format_many("123"), TypeError, "not str"),
        (lambda: numlet.format_many(array.array("f", [1.0])), TypeError, "not format 'f'"),
        (lambda: numlet.format_many(memoryview(b"\x00" * 8).cast("q")), TypeError,
         "not format 'q'"),
        (lambda: numlet.format_many([1.0, None]), TypeError, "real number"),
        (lambda: numlet.format_many(["1.0"]), TypeError, "real number"),
        (lambda: numlet.format_many(5), TypeError, "real number"),
        (lambda: numlet.format_many([10 ** 400]), ValueError, "out of the range of a double"),
        (lambda: numlet.format_many([1.0], trim="yes"), TypeError, "trim must be a bool"),
        (lambda: numlet.split(None), TypeError, "name must be str or bytes, not NoneType"),
        (lambda: numlet.split(42), TypeError, "not int"),
        (lambda: numlet.split("A.B", prefix_count=1.0), TypeError, "prefix_count"),
        (lambda: numlet.split("A.B", has_prefix="no"), TypeError, "has_prefix must be a bool"),
        (lambda: numlet.split("A.B", code_page=932), TypeError, "code_page is for bytes"),
        (lambda: numlet.split(b"A.B", code_page=1252), ValueError, "unknown code page 1252"),
        (lambda: numlet.shorten("A.B", 10, pitch=0), ValueError, "pitch 0 is out of range"),
        (lambda: numlet.shorten("A.B", 10, pitch=-3), ValueError, "pitch -3 is out of range"),
        (lambda: numlet.shorten("A.B", 10, pitch=2 ** 21), ValueError, "pitch"),
        (lambda: numlet.shorten("A.B", -1, pitch=1), ValueError, "width -1 is out of range"),
        (lambda: numlet.shorten("A.B", 10, font_size=0), ValueError, "font_size 0 is out"),
        (lambda: numlet.shorten("A.B", 10, font_size=5000), ValueError, "font_size"),
        (lambda: numlet.shorten("A.B", 10, pitch=1, size=-1), ValueError, "size -1"),
        (lambda: numlet.shorten("A.B", 10, pitch=1, in_place="y"), TypeError, "in_place"),
        (lambda: numlet.shorten("A.B", 10, measure=5), TypeError, "measure must be callable"),
        (lambda: numlet.shorten(None, 10, pitch=1), TypeError, "name must be str or bytes"),
        (lambda: numlet.extend("A", owner=b"B"), TypeError, "owner must be str like the name"),
        (lambda: numlet.extend("A", flags=2 ** 32), ValueError, "flags"),
        (lambda: numlet.extend("A", by_owner="yes"), TypeError, "by_owner must be a bool"),
        (lambda: numlet.codec(12345), ValueError, "unknown code page 12345"),
        (lambda: numlet.codec("utf-8"), TypeError, "code page must be an int"),
        (lambda: numlet.set_code_page(1), ValueError, "unknown code page 1"),
    ]

    def test_bad_input_raises_with_the_reason(self):
        for call, error, message in self.BAD:
            with self.subTest(message=message):
                with self.assertRaisesRegex(error, message):
                    call()

    def test_checks_do_not_depend_on_earlier_calls(self):
        for _ in range(2):
            with self.assertRaises(TypeError):
                numlet.format(1.0, precision=3.0)
            self.assertEqual(numlet.format(1.0, precision=3), " 1.000")
            with self.assertRaises(TypeError):
                numlet.format(1.0, trim=1.0)
            self.assertEqual(numlet.format(1.5, trim=1), " 1.5")
            # A float subclass is converted as float() converts it, also
            # after a call of the same settings.
            self.assertEqual([numlet.format(v) for v in (7.0, Half(7.0))], [" 7.00", " 0.50"])

    def test_switches_take_bools_and_0_and_1(self):
        self.assertEqual(numlet.format(1.5, trim=1), numlet.format(1.5, trim=True))
        self.assertEqual(numlet.format(1.5, trim=0), numlet.format(1.5, trim=False))
        self.assertEqual(numlet.split("A.B", suffix_first=1), ("A", "", ".B"))

    def test_format_allocates_what_the_text_needs(self):
        tracemalloc.start()
        try:
            text = numlet.format(1.5, size=10 ** 9)
            peak = tracemalloc.get_traced_memory()[1]
        finally:
            tracemalloc.stop()
        self.assertEqual(text, " 1.50")
        self.assertLess(peak, 1 << 20)

    def test_format_many_takes_iterables_and_buffers_of_doubles(self):
        expected = [" 0.50", "-1.25", " 3.00"]
        inputs = [[0.5, -1.25, 3], (0.5, -1.25, 3.0), iter([0.5, -1.25, 3]),
                  array.array("d", [0.5, -1.25, 3.0]),
                  memoryview(array.array("d", [0.5, -1.25, 3.0])),
                  memoryview(array.array("d", [0.5, 9.0, -1.25, 9.0, 3.0, 9.0]))[::2],
                  (fractions.Fraction(1, 2), decimal.Decimal("-1.25"), 3)]
        for values in inputs:
            with self.subTest(values=type(values).__name__):
                self.assertEqual(numlet.format_many(values), expected)

    def test_the_flags_path_of_format_many_is_the_settings_path(self):
        rng = random.Random(SEED)
        values = random_values(rng, 3000)
        for rep in range(-1, 5):
            for flags in range(64):
                switches = dict(trim=bool(flags & 1), whole=bool(flags & 2),
                                field_width=bool(flags & 4), always_exponent=bool(flags & 8),
                                significant=bool(flags & 16), engineering=bool(flags & 32))
                settings = dict(switches, precision=rng.randrange(-2, 12),
                                digits=rng.randrange(-2, 20), no_decimals=flags % 3 == 0)
                chunk = values[rep * 64 + flags::400][:8]
                with self.subTest(rep=rep, **settings):
                    self.assertEqual(numlet.format_many(chunk, rep, **settings),
                                     [numlet.format(v, rep, **settings) for v in chunk])

    def test_version(self):
        self.assertEqual(numlet.__version__, numlet.version())
        with self.assertRaises(AttributeError):
            numlet.no_such_thing  # noqa: B018


class UnicodeNames(unittest.TestCase):
    NAME = "W\u00e4rme.\u03a9\u03bc\u03ad\u03b3\u03b1\u2026\u0414\u0430\u043d\u043d\u044b\u0435.Item"

    def test_str_names_are_utf8_whatever_page_is_selected(self):
        expected = ("W\u00e4rme.", "\u03a9\u03bc\u03ad\u03b3\u03b1\u2026\u0414\u0430\u043d\u043d"
                    "\u044b\u0435", ".Item")
        for page in (0, 932, 936, 65001):
            with self.subTest(page=page), CodePage(page):
                self.assertEqual(numlet.split(self.NAME), expected)
                self.assertEqual(numlet.get_code_page(), page)
                self.assertEqual(numlet.shorten(self.NAME, 120, pitch=10),
                                 ("W\u00e4rme...Item", True))
                self.assertEqual(numlet.extend("\u00c4", level1="\u03a9"), "\u03a9.\u00c4")
                self.assertEqual(numlet.shorten("\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc", 40,
                                                font="DejaVu Sans", has_prefix=False,
                                                has_suffix=False)[0][-3:], "...")

    def test_bytes_names_use_the_selected_or_the_named_page(self):
        name = "\u30b7.\u8868.\u30c6".encode("cp932")
        with CodePage(932):
            self.assertEqual(numlet.split(name), (b"\x83V.", b"\x95\\", b".\x83e"))
        # The 0x5C trail byte of 0x95 0x5C is no separator in page 932, but
        # in page 0 it is: the named page decides.
        self.assertEqual(numlet.split(name, prefix_separators="\\", code_page=932)[0], name)
        self.assertEqual(numlet.split(name, prefix_separators="\\", code_page=0)[0],
                         b"\x83V.\x95\\")
        self.assertEqual(numlet.split(b"\xd0\x96.x", code_page=932), (b"\xd0\x96.x", b"", b""))
        self.assertEqual(numlet.split(b"\xd0\x96.x", code_page=65001), (b"\xd0\x96.", b"", b"x"))

    def test_a_selection_in_another_thread_does_not_change_a_str_call(self):
        expected = numlet.shorten(self.NAME, 120, pitch=10, by_segments=True)
        stop = threading.Event()

        def select():
            pages = [0, 932, 936, 65001]
            i = 0
            while not stop.is_set():
                numlet.set_code_page(pages[i % 4])
                i += 1

        thread = threading.Thread(target=select)
        thread.start()
        try:
            results = {numlet.shorten(self.NAME, 120, pitch=10, by_segments=True)
                       for _ in range(3000)}
        finally:
            stop.set()
            thread.join()
            numlet.set_code_page(0)
        self.assertEqual(results, {expected})



if __name__ == "__main__":
    unittest.main()
