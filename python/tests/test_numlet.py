"""The Python package against the library's documented texts and the numlet
tool. The library comes from $NUMLET_LIBRARY (the build sets it), the tool
from $NUMLET_TOOL."""

from __future__ import annotations

import doctest
import gc
import math
import os
import random
import struct
import subprocess
import sys
import threading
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
        ((1.0, "fixed"), dict(precision=400), "1." + "0" * 349),
        ((1.0, "fixed"), dict(precision=400, size=4096), "1." + "0" * 400),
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
            (dict(representation=2 ** 31), "does not fit"),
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
        self.assertEqual(numlet.format(1.0, precision=-2 ** 31, digits=2 ** 31 - 1),
                         numlet.format_flags(1.0, 0, -2 ** 31, 2 ** 31 - 1, 0))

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
        with self.assertRaisesRegex(ValueError, "code page 1252"):
            numlet.set_code_page(1252)
        with self.assertRaises(TypeError):
            numlet.extend("Speed", owner=b"Node1")
        with self.assertRaises(UnicodeEncodeError):  # a ValueError
            numlet.split("\u4e00")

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


if __name__ == "__main__":
    unittest.main()
