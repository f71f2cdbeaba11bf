"""Numlet from Python: display texts for numbers and object names.

The texts are those of the C library, byte for byte: this package calls
libnumlet (Numlet.dll on Windows) through ctypes and needs nothing beyond the
standard library.

>>> import numlet
>>> numlet.format(0.125)
' 0.13'
>>> numlet.format(3.14159, "fixed", precision=2, digits=8, field_width=True)
'    3.14'
>>> numlet.format_many([0.125, -2.5])
[' 0.13', '-2.50']
>>> numlet.split("System.Unit.Group.Item")
('System.', 'Unit.Group', '.Item')
>>> numlet.shorten("System.Unit.Group.Item", 180, pitch=10)
('System.Uni...Item', True)

The library is found by $NUMLET_LIBRARY, then beside the installed package,
then by the system's loader (see LibraryNotFoundError).
"""

from __future__ import annotations

import array
import ctypes
import sys
import threading
from typing import Callable, Dict, Iterable, List, Optional, Tuple, TypeVar, Union

from . import _library
from ._library import LibraryNotFoundError

__all__ = [
    "LibraryNotFoundError", "format", "format_flags", "format_many", "split", "shorten",
    "extend", "set_code_page", "get_code_page", "codec", "version", "REPRESENTATIONS",
    "TRIM_ZEROS", "WHOLE_NUMBER", "FIELD_WIDTH", "ALWAYS_EXPONENT", "SIGNIFICANT",
    "ENGINEERING", "XN_LEVEL1", "XN_LEVEL3", "XN_PARENT", "XN_LEVEL2", "XN_QUOTE",
    "XN_NO_ALTERNATIVE", "XN_LEVELS_PARENT", "XN_LEVELS_LEVEL2",
]

#: Representation names and their numbers.
REPRESENTATIONS: Dict[str, int] = {"decimal": 0, "fixed": 1, "significant": 2, "scientific": 3}

# Bits of the flags of format_flags.
TRIM_ZEROS = 0x01
WHOLE_NUMBER = 0x02
FIELD_WIDTH = 0x04
ALWAYS_EXPONENT = 0x08
SIGNIFICANT = 0x10
ENGINEERING = 0x20

# Bits of the flags of extend.
XN_LEVEL1 = 0x02
XN_LEVEL3 = 0x04
XN_PARENT = 0x08
XN_LEVEL2 = 0x10
XN_QUOTE = 0x40
XN_NO_ALTERNATIVE = 0x80
XN_LEVELS_PARENT = 0x100
XN_LEVELS_LEVEL2 = 0x200

_MIN_BUFFER = 352
_BUFFER_ERROR = 4294967295
_INT_MIN, _INT_MAX = -(2 ** 31), 2 ** 31 - 1
_UINT_MAX = 2 ** 32 - 1
_ULONG_MAX = 2 ** (8 * ctypes.sizeof(ctypes.c_ulong)) - 1

Text = TypeVar("Text", str, bytes)


# ---------------------------------------------------------------------------
# Argument checks


def _int(value: object, what: str, low: int = _INT_MIN, high: int = _INT_MAX) -> int:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    if not low <= value <= high:
        raise ValueError(f"{what} {value} does not fit the C type (from {low} to {high})")
    return value


def _representation(representation: Union[str, int]) -> int:
    if isinstance(representation, str):
        try:
            return REPRESENTATIONS[representation.lower()]
        except KeyError:
            known = ", ".join(REPRESENTATIONS)
            raise ValueError(f"unknown representation {representation!r} (known: {known}, "
                             "or a number)") from None
    return _int(representation, "representation")


def _size(size: object) -> int:
    size = _int(size, "size")
    if size < _MIN_BUFFER:
        raise ValueError(f"size {size} is below the smallest buffer, {_MIN_BUFFER} bytes")
    return size


# ---------------------------------------------------------------------------
# Numbers

# Prepared settings, by the arguments that made them.
_prepared: Dict[tuple, Tuple[object, int, type]] = {}
_buffers = threading.local()


def _prepare(key: tuple) -> Tuple[object, int, type]:
    (representation, precision, digits, trim, whole, field_width, always_exponent, significant,
     engineering, size) = key
    settings = _library.FormatSettings(
        _representation(representation), _int(precision, "precision"), _int(digits, "digits"),
        bool(trim), bool(always_exponent), bool(engineering), bool(significant),
        bool(field_width), bool(whole))
    size = _size(size)
    # The settings travel by reference, ready-made: the call of format then
    # converts nothing but the value.
    prepared = (settings, ctypes.byref(settings), size)
    if len(_prepared) >= 256:
        _prepared.clear()
    _prepared[key] = prepared
    return prepared


_local = threading.local()


def _ready(key: tuple) -> Tuple[object, ctypes.Array, ctypes.c_double]:
    """The settings of `key` by reference, this thread's buffer for them and
    its slot for the value, kept for the thread's next call with the same
    arguments."""
    settings, reference, size = _prepared.get(key) or _prepare(key)
    try:
        ready = _local.ready
    except AttributeError:
        ready = _local.ready = {}
    if len(ready) >= 256:
        ready.clear()
    entry = ready[key] = (reference, _buffer(size), ctypes.c_double())
    return entry


def _buffer(size: int) -> ctypes.Array:
    """This thread's buffer of `size` bytes."""
    try:
        buffers = _buffers.by_size
    except AttributeError:
        buffers = _buffers.by_size = {}
    buffer = buffers.get(size)
    if buffer is None:
        buffer = buffers[size] = ctypes.create_string_buffer(size)
    return buffer


def format(value: float, representation: Union[str, int] = "decimal", precision: int = 2,
           digits: int = 10, trim: bool = False, whole: bool = False,
           field_width: bool = False, always_exponent: bool = False,
           significant: bool = False, engineering: bool = False, no_decimals: bool = False,
           size: int = 352) -> str:
    """The text of `value` under the nine settings, into a buffer of `size`
    bytes (at least 352; a longer text is cut to size - 1 characters).

    `representation` is "decimal" (0), "fixed" (1), "significant" (2) or
    "scientific" (3); any other number gives "". `trim` removes trailing
    zeros; `whole` writes whole numbers directly; `field_width` right-aligns
    a fixed text in `digits` characters; `always_exponent`, `significant`
    and `engineering` act in the scientific representation. `no_decimals`
    uses precision 0 outside fixed and significant.

    >>> format(0.125, precision=2)
    ' 0.13'
    >>> format(12345.678, "significant", digits=3)
    '12300'
    >>> format(12345.678, "scientific", precision=2, always_exponent=True, engineering=True)
    ' 12.3e+3'
    >>> format(42, precision=3, whole=True, trim=True)
    ' 42'

    Raises ValueError for an unknown representation name or a number that
    does not fit its C type, and TypeError for a value that is no number.
    """
    key = (representation, precision, digits, trim, whole, field_width, always_exponent,
           significant, engineering, size)
    try:
        reference, buffer, double = _local.ready[key]
    except (AttributeError, KeyError):
        reference, buffer, double = _ready(key)
    double.value = value
    _format_with(reference, double, buffer, size, 1 if no_decimals else 0)
    return buffer.value.decode()


def format_flags(value: float, representation: Union[str, int], precision: int, digits: int,
                 flags: int, size: int = 352) -> str:
    """The text of fNumletIntoBuffer: `flags` is a sum of TRIM_ZEROS,
    WHOLE_NUMBER, FIELD_WIDTH, ALWAYS_EXPONENT, SIGNIFICANT and ENGINEERING
    (other bits are ignored). The significant representation always uses 20
    significant digits here.

    >>> format_flags(0.05, "decimal", 3, 10, TRIM_ZEROS)
    ' 0.05'
    >>> format_flags(0.1, "significant", 0, 0, 0)
    '0.10000000000000001'
    """
    rep = _representation(representation)
    precision = _int(precision, "precision")
    digits = _int(digits, "digits")
    flags = _int(flags, "flags", 0, _ULONG_MAX)
    size = _size(size)
    buffer = _buffer(size)
    if not isinstance(value, (int, float)):
        raise TypeError(f"value must be a number, not {type(value).__name__}")
    length = _library.core().numlet_format(float(value), rep, precision, digits, flags, buffer,
                                           size)
    return buffer.raw[:length].decode("ascii")


def format_many(values: Iterable[float], representation: Union[str, int] = "decimal",
                precision: int = 2, digits: int = 10, trim: bool = False, whole: bool = False,
                field_width: bool = False, always_exponent: bool = False,
                significant: bool = False, engineering: bool = False,
                no_decimals: bool = False, size: int = 352) -> List[str]:
    """The texts of format for every value, in one call of the library (a
    second one only when the texts need more than 16 bytes each on average,
    with the block size the first one reported).

    >>> format_many([1.5, -0.25, 1e12], precision=1)
    [' 1.5', '-0.3', ' 1.0e+12']
    """
    key = (representation, precision, digits, trim, whole, field_width, always_exponent,
           significant, engineering, size)
    settings, reference, text_size = _prepared.get(key) or _prepare(key)
    doubles = values if isinstance(values, array.array) and values.typecode == "d" \
        else array.array("d", values)
    count = len(doubles)
    if count == 0:
        return []
    values_address = doubles.buffer_info()[0]
    needed = ctypes.c_size_t(0)
    block_size = count * 16
    while True:
        block = bytearray(block_size)
        address_block = (ctypes.c_char * block_size).from_buffer(block)
        result = _library.core().numlet_format_many(
            reference, values_address, count, bool(no_decimals), text_size, address_block,
            block_size, None, ctypes.byref(needed))
        del address_block
        if result == 0:
            break
        if result != -2:
            raise MemoryError("the library ran out of memory")
        block_size = needed.value
    return str(memoryview(block)[:needed.value - 1], "ascii").split("\0")


# ---------------------------------------------------------------------------
# Code pages and names

_CODECS = {0: "latin-1", 932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950", 65001: "utf-8"}


def codec(code_page: Optional[int] = None) -> str:
    """The Python codec of a code page (by default the selected one): 0
    latin-1, so that every byte round-trips; 932 cp932; 936 gbk; 949 cp949;
    950 cp950; 65001 utf-8. Texts are encoded and decoded with the
    surrogateescape handler, so ill-formed bytes round-trip too.

    >>> codec(932)
    'cp932'
    """
    page = get_code_page() if code_page is None else code_page
    return _CODECS.get(page, "latin-1")


def set_code_page(code_page: int) -> None:
    """Selects the code page of name texts for the whole process: 0, 932,
    936, 949, 950 (and 65001 where the library knows it). Raises ValueError
    for a page the library refuses; the selection then stays as it was.
    Importing this package never changes the selection.

    >>> set_code_page(932); get_code_page()
    932
    >>> set_code_page(0)
    """
    code_page = _int(code_page, "code page")
    if _library.core().numlet_set_code_page(code_page) != 0:
        raise ValueError(f"code page {code_page} is not one the library knows")


def get_code_page() -> int:
    """The selected code page of name texts."""
    return _library.core().numlet_get_code_page()


class _Codec:
    """Encodes the texts of one call with the codec of the page selected at
    the call; decodes the results as the input came (str or bytes)."""

    def __init__(self, as_bytes: bool) -> None:
        self.as_bytes = as_bytes
        self.name = "" if as_bytes else codec()

    def encode(self, text: Union[str, bytes, None], what: str,
               either: bool = False) -> Optional[bytes]:
        """`text` in the code page; `either` takes str and bytes alike."""
        if text is None:
            return None
        if isinstance(text, str):
            if self.as_bytes and not either:
                raise TypeError(f"{what} must be bytes like the name, not str")
            data = text.encode(self.name or codec(), "surrogateescape")
        elif isinstance(text, (bytes, bytearray)):
            if not self.as_bytes and not either:
                raise TypeError(f"{what} must be str like the name, not bytes")
            data = bytes(text)
        else:
            raise TypeError(f"{what} must be str or bytes, not {type(text).__name__}")
        if b"\0" in data:
            raise ValueError(f"{what} holds a NUL character")
        return data

    def decode(self, data: bytes) -> Union[str, bytes]:
        return data if self.as_bytes else data.decode(self.name, "surrogateescape")


def _name_options(c: _Codec, prefix_separators, suffix_separators, prefix_count,
                  suffix_count, has_prefix, has_suffix, suffix_first, enabled=True,
                  hide_middle=False, by_segments=False) -> _library.NameOptions:
    return _library.NameOptions(
        bool(enabled), bool(hide_middle), bool(suffix_first), bool(by_segments),
        bool(has_prefix), bool(has_suffix), _int(prefix_count, "prefix_count"),
        _int(suffix_count, "suffix_count"), c.encode(prefix_separators, "prefix_separators", True),
        c.encode(suffix_separators, "suffix_separators", True))


def split(name: Text, *, prefix_separators: Optional[Text] = ".",
          suffix_separators: Optional[Text] = ".", prefix_count: int = 1,
          suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
          suffix_first: bool = False) -> Tuple[Text, Text, Text]:
    """Splits `name` into (prefix, middle, suffix): the prefix runs up to and
    including the prefix_count-th prefix separator, the suffix from the
    suffix_count-th suffix separator from the end. Each separator argument
    is a set of characters, str or bytes (None: no separator). `suffix_first` splits the
    suffix off first. bytes in give bytes out.

    >>> split("System.Unit.Group.Item")
    ('System.', 'Unit.Group', '.Item')
    >>> split("A.B", suffix_first=True)
    ('A', '', '.B')
    >>> split(b"Bus:Node.Msg.Sig", prefix_separators=b":.")
    (b'Bus:', b'Node.Msg', b'.Sig')
    """
    c = _Codec(isinstance(name, (bytes, bytearray)))
    data = c.encode(name, "name")
    options = _name_options(c, prefix_separators, suffix_separators, prefix_count, suffix_count,
                            has_prefix, has_suffix, suffix_first)
    parts = [ctypes.create_string_buffer(len(data) + 1) for _ in range(3)]
    _library.core().numlet_split(options, data, *parts)
    return tuple(c.decode(part.value) for part in parts)  # type: ignore[return-value]


class _FontMeasurer:
    """One libnumlet_measure measurer, freed with this object."""

    def __init__(self, family: Optional[str], style: Optional[str], file: Optional[str],
                 pixel_size: int) -> None:
        library = _library.measure()
        self._destroy = library.numlet_font_measurer_destroy
        error = ctypes.create_string_buffer(512)
        encode = lambda text: None if text is None else text.encode("utf-8")  # noqa: E731
        options = _library.FontOptions(encode(family), encode(style), encode(file), 0,
                                       _int(pixel_size, "font_size"), 0)
        self._handle = library.numlet_font_measurer_create(options, error, len(error))
        if not self._handle:
            raise ValueError("no font measurer: " + error.value.decode("utf-8", "replace"))
        self.measurer = library.numlet_font_measurer_get(self._handle)

    def __del__(self) -> None:
        handle, self._handle = getattr(self, "_handle", None), None
        if handle:
            self._destroy(handle)


_fonts = threading.local()


def _font(family, style, file, pixel_size) -> _FontMeasurer:
    """This thread's measurer for the font (a measurer serves one thread)."""
    key = (family, style, file, pixel_size, get_code_page())
    try:
        cache = _fonts.by_key
    except AttributeError:
        cache = _fonts.by_key = {}
    font = cache.get(key)
    if font is None:
        if len(cache) >= 16:
            cache.clear()
        font = cache[key] = _FontMeasurer(family, style, file, pixel_size)
    return font


class _CallableMeasurer:
    """A Python callable as a C measurer. An exception of the callable is
    kept, every later measurement fails, and the caller raises it after the
    library returns."""

    def __init__(self, measure: Callable, average_width: Optional[int], c: _Codec) -> None:
        self.error: Optional[BaseException] = None
        self.measure = measure
        self.average_width = average_width
        self.codec = c
        self.measurer = _library.Measurer(_library.MEASURE_TEXT(self._measure_text),
                                          _library.AVERAGE_WIDTH(self._average), None)

    def _width(self, text: Union[str, bytes]) -> int:
        return _int(self.measure(text), "the width the measure callable gave")

    def _measure_text(self, _context, text, byte_count, width) -> int:
        if self.error is not None:
            return 0
        try:
            width[0] = self._width(self.codec.decode(ctypes.string_at(text, byte_count)))
            return 1
        except BaseException as error:  # kept and raised after the call
            self.error = error
            return 0

    def _average(self, _context, width) -> int:
        if self.error is not None:
            return 0
        try:
            if self.average_width is not None:
                width[0] = _int(self.average_width, "average_width")
                return 1
            # The mean width of the printable ASCII characters, rounded half up.
            sample = bytes(range(0x20, 0x7F))
            total = sum(self._width(self.codec.decode(sample[i:i + 1])) for i in range(95))
            width[0] = _int((2 * total + 95) // 190, "the average width")
            return 1
        except BaseException as error:
            self.error = error
            return 0

    def raise_error(self) -> None:
        error, self.error = self.error, None
        self.measure = None  # type: ignore[assignment]
        if error is not None:
            try:
                raise error
            finally:
                error = None


def shorten(name: Text, width: int, *, pitch: Optional[int] = None, font: Optional[str] = None,
            font_style: Optional[str] = None, font_file: Optional[str] = None,
            font_size: int = 16, measure: Optional[Callable[[Text], int]] = None,
            average_width: Optional[int] = None, hdc: Optional[int] = None,
            hide_middle: bool = False, at_start: bool = False, by_segments: bool = False,
            enabled: bool = True, prefix_separators: Optional[Text] = ".",
            suffix_separators: Optional[Text] = ".", prefix_count: int = 1,
            suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
            size: Optional[int] = None, in_place: bool = False) -> Tuple[Text, bool]:
    """Fits `name` into `width` pixels by replacing part of its middle with
    "..."; returns (text, shortened). The name is split as split() splits
    it; prefix and suffix stay whole.

    Measured by one of: `pitch` pixels per character; `measure`, any
    callable giving the width of a text (str, or bytes for a bytes name),
    with `average_width` or else the mean width of the printable ASCII
    characters; a font (`font` family, `font_style`, or `font_file`, at
    `font_size` pixels, measured with FreeType by libnumlet_measure),
    which is also the default (sans-serif); on Windows `hdc`, a device
    context. An exception of `measure` is raised here after the call.

    `at_start` cuts at the start of the middle, `by_segments` whole
    segments, `hide_middle` always hides the whole middle. `size` is the
    budget of the result in bytes (by default the name's length + 3);
    `in_place` shortens as the in-place export does: never longer than the
    name.

    >>> shorten("System.Unit.Group.Item", 180, pitch=10)
    ('System.Uni...Item', True)
    >>> shorten("System.Unit.Group.Item", 180, pitch=10, at_start=True)
    ('System...oup.Item', True)
    >>> shorten("Body.Door", 180, measure=lambda text: 10 * len(text))
    ('Body.Door', False)
    """
    c = _Codec(isinstance(name, (bytes, bytearray)))
    data = c.encode(name, "name")
    width = _int(width, "width")
    options = _name_options(c, prefix_separators, suffix_separators, prefix_count,
                            suffix_count, has_prefix, has_suffix, at_start, enabled,
                            hide_middle, by_segments)
    chosen = [k for k, v in (("pitch", pitch), ("font", font or font_file or font_style),
                             ("measure", measure), ("hdc", hdc)) if v is not None]
    if len(chosen) > 1:
        raise ValueError("give one measurer: " + " or ".join(chosen))
    library = _library.core()
    keep: object = None
    callable_measurer: Optional[_CallableMeasurer] = None
    if sys.platform == "win32":
        if hdc is None:
            raise ValueError("on Windows shorten measures on a device context: give hdc")
        device: object = ctypes.c_void_p(hdc)
    elif hdc is not None:
        raise ValueError("hdc is a Windows device context; measure with pitch, font or measure")
    elif pitch is not None:
        keep = ctypes.c_int(_int(pitch, "pitch"))
        device = ctypes.byref(library.numlet_fixed_pitch_measurer(ctypes.byref(keep)))
    elif measure is not None:
        callable_measurer = _CallableMeasurer(measure, average_width, c)
        device = ctypes.byref(callable_measurer.measurer)
    else:
        keep = _font(font, font_style, font_file, font_size)
        device = ctypes.byref(keep.measurer)  # type: ignore[attr-defined]
    shortened = ctypes.c_int(0)
    try:
        if in_place:
            buffer = ctypes.create_string_buffer(data, len(data) + 1)
            result = library.numlet_shorten_in_place(options, buffer, device, width,
                                                     ctypes.byref(shortened))
        else:
            budget = len(data) + 3 if size is None else _int(size, "size", 0, _UINT_MAX)
            buffer = ctypes.create_string_buffer(budget + 1)
            result = library.numlet_shorten(options, data, device, width, buffer, budget,
                                            ctypes.byref(shortened))
    finally:
        if callable_measurer is not None:
            callable_measurer.raise_error()
    if not result:
        raise MemoryError("the library ran out of memory")
    return c.decode(buffer.value), bool(shortened.value)  # type: ignore[return-value]


def extend(name: Optional[Text] = None, *, level1: Optional[Text] = None,
           level2: Optional[Text] = None, level3: Optional[Text] = None,
           parent: Optional[Text] = None, alternative: Optional[Text] = None,
           owner: Optional[Text] = None, suffix: Optional[Text] = None,
           by_owner: bool = False, owner_first: bool = False,
           prefer_alternative: bool = False, flags: int = 0, size: int = 4096) -> Text:
    """The qualified name of an object, composed from its pieces (None and
    "" are absent) into at most `size` bytes. By levels:
    [level1.][level2.][level3.][parent.]name suffix; by owner:
    [owner@][level2.][parent.]name suffix[@owner]. `flags` (XN_...) choose
    the levels and the parent and quote the name. The result is bytes when
    the pieces are.

    >>> extend("Speed", level1="Net", level2="Unit", level3="Box", parent="Group",
    ...        flags=XN_LEVEL1 | XN_LEVEL3 | XN_LEVELS_PARENT | XN_LEVELS_LEVEL2)
    'Net.Unit.Box.Group.Speed'
    >>> extend("Speed", owner="Node1", level2="Unit", parent="Group", by_owner=True,
    ...        flags=XN_PARENT | XN_LEVEL2)
    'Unit.Group.Speed@Node1'
    """
    pieces = (name, level1, level2, level3, parent, alternative, owner, suffix)
    given = [p for p in pieces if p is not None]
    c = _Codec(bool(given) and isinstance(given[0], (bytes, bytearray)))
    names = ("name", "level1", "level2", "level3", "parent", "alternative", "owner", "suffix")
    data = dict(zip(names, (c.encode(p, n) for p, n in zip(pieces, names))))
    flags = _int(flags, "flags")
    size = _int(size, "size", 0, _UINT_MAX)
    obj = _library.Object(bool(owner_first), bool(prefer_alternative), not by_owner,
                          data["name"], data["level1"], data["level2"], data["level3"],
                          data["parent"], data["alternative"], data["owner"], data["suffix"])
    buffer = ctypes.create_string_buffer(size + 1)
    _library.core().numlet_extend(obj, flags, buffer, size)
    return c.decode(buffer.value)  # type: ignore[return-value]


def version() -> str:
    """The library's version text, e.g. '0.1.0'."""
    return _library.core().numlet_version().decode("ascii")


_double = ctypes.c_double


def _format_with(settings: object, value: ctypes.c_double, buffer: ctypes.Array, size: int,
                 no_decimals: bool) -> int:
    # Replaced by the library function itself on first use, so that later
    # calls go straight to it. It has no argument types: ctypes then passes
    # the ready-made objects and small ints as they are, which costs far
    # less than a conversion of each argument. Its result is read as a
    # C int: the error results come out negative.
    global _format_with
    function = _library.core()["numlet_format_with"]
    _format_with = function
    return function(settings, value, buffer, size, no_decimals)
