"""Numlet from Python: display texts for numbers and object names.

The texts are those of the C library, byte for byte: this package calls
libnumlet (Numlet.dll on Windows) through ctypes and needs nothing beyond the
standard library.

Numbers: format (the nine settings), format_flags (the flags export),
format_many (many values in one call). Names: split, shorten (fit into a
width in pixels) and extend (compose a qualified name). Code pages: str
names are always UTF-8 for the library (page 65001, per call); bytes names
are in the selected page (set_code_page, get_code_page) or the one a call
names with code_page=; codec gives a page's Python codec. version() and
__version__ are the library's version. python3 -m numlet is the numlet
tool's format, split, shorten and extend.

>>> import numlet
>>> numlet.format(0.125)
' 0.13'
>>> numlet.format(3.14159, "fixed", precision=2, digits=8, field_width=True)
'    3.14'
>>> numlet.format_many([0.125, -2.5])
[' 0.13', '-2.50']
>>> numlet.split("System.Unit.Group.Item")
('System.', 'Unit.Group', '.Item')
>>> numlet.split("W\u00e4rme.\u03a9\u03bc\u03ad\u03b3\u03b1.\u0414\u0430\u043d\u043d\u044b\u0435")
('W\u00e4rme.', '\u03a9\u03bc\u03ad\u03b3\u03b1', '.\u0414\u0430\u043d\u043d\u044b\u0435')
>>> numlet.shorten("System.Unit.Group.Item", 180, pitch=10)
('System.Uni...Item', True)
>>> numlet.extend("Speed", owner="Node1")
'Speed@Node1'

Bad arguments raise TypeError (a wrong type: None, a str for a number) or
ValueError (a number out of its range, an unknown representation or code
page). The library is $NUMLET_LIBRARY when that is set, else the one beside
the package (pip install) or where cmake --install recorded it, else the
one the system's loader finds (see LibraryNotFoundError).
"""

from __future__ import annotations

import array
import collections
import ctypes
import sys
import threading
from typing import Any, Callable, Deque, Dict, Iterable, List, Optional, Tuple, Union, overload

from . import _library
from ._library import LibraryNotFoundError

__all__ = [
    "LibraryNotFoundError", "format", "format_flags", "format_many", "split", "shorten",
    "extend", "set_code_page", "get_code_page", "codec", "version", "REPRESENTATIONS",
    "CODE_PAGES", "TRIM_ZEROS", "WHOLE_NUMBER", "FIELD_WIDTH", "ALWAYS_EXPONENT",
    "SIGNIFICANT", "ENGINEERING", "XN_LEVEL1", "XN_LEVEL3", "XN_PARENT", "XN_LEVEL2",
    "XN_QUOTE", "XN_NO_ALTERNATIVE", "XN_LEVELS_PARENT", "XN_LEVELS_LEVEL2",
]

#: Representation names and their numbers.
REPRESENTATIONS: Dict[str, int] = {"decimal": 0, "fixed": 1, "significant": 2, "scientific": 3}

#: The code pages of name texts, and their Python codecs (0 is latin-1, so
#: that every byte round-trips).
CODE_PAGES: Dict[int, str] = {0: "latin-1", 932: "cp932", 936: "gbk", 949: "cp949",
                              950: "cp950", 65001: "utf-8"}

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
_REPRESENTATION_NUMBERS: Dict[str, int] = dict(REPRESENTATIONS)
_INT_MIN, _INT_MAX = -(2 ** 31), 2 ** 31 - 1
_UINT_MAX = 2 ** 32 - 1
_ULONG_MAX = 2 ** (8 * ctypes.sizeof(ctypes.c_ulong)) - 1
# The longest text format writes whole (as the numlet tool does); a longer
# one needs an explicit size.
_LONGEST_TEXT = 2 ** 26 - 2
_UTF8 = 65001
_SIGNIFICANT = 2
# Most pixels per character and pixels of a font size (the tool's limits).
_MAX_PITCH = 2 ** 20
_MAX_FONT_SIZE = 4096

Name = Union[str, bytes]


def __getattr__(name: str) -> str:
    # __version__ is the loaded library's own version text.
    if name == "__version__":
        return version()
    raise AttributeError(f"module 'numlet' has no attribute {name!r}")


# ---------------------------------------------------------------------------
# Argument checks


def _int(value: object, what: str, low: int = _INT_MIN, high: int = _INT_MAX) -> int:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    if not low <= value <= high:
        raise ValueError(f"{what} {value} is out of range {low} to {high}")
    return int(value)


def _switch(value: object, what: str) -> bool:
    """A bool switch: True or False, or 1 or 0."""
    if value is True or value is False:
        return value
    if isinstance(value, int):
        if value in (0, 1):
            return value == 1
        raise ValueError(f"{what} must be True or False (or 1 or 0), not {value}")
    raise TypeError(f"{what} must be a bool, not {type(value).__name__}")


def _real(value: object) -> float:
    """A number as a double: an int, a float, or anything with __float__
    but a text."""
    if isinstance(value, (str, bytes, bytearray)) or not hasattr(type(value), "__float__"):
        raise TypeError(f"value must be a real number, not {type(value).__name__}")
    try:
        return float(value)  # type: ignore[arg-type]
    except OverflowError:
        raise ValueError(f"value {value} is out of the range of a double") from None


def _representation(representation: object) -> int:
    if isinstance(representation, str):
        try:
            return REPRESENTATIONS[representation.lower()]
        except KeyError:
            known = ", ".join(REPRESENTATIONS)
            raise ValueError(f"unknown representation {representation!r} (known: {known}, "
                             "or a number)") from None
    return _int(representation, "representation")


def _size(size: object) -> Optional[int]:
    if size is None:
        return None
    checked = _int(size, "size")
    if checked < _MIN_BUFFER:
        raise ValueError(f"size {checked} is below the smallest buffer, {_MIN_BUFFER} bytes")
    return checked


def _code_page(code_page: object) -> int:
    page = _int(code_page, "code page")
    if page not in CODE_PAGES:
        known = ", ".join(str(p) for p in CODE_PAGES)
        raise ValueError(f"unknown code page {page} (known: {known})")
    return page


# ---------------------------------------------------------------------------
# Numbers

# The two format exports into a 352-byte buffer, prepared on first use.
# They are called holding the interpreter lock: they run no Python code,
# take no lock and return in about a microsecond, less than a release and
# re-take of the lock costs. Called without argument types, ctypes passes
# ints, byref() pointers and c_double objects as they are, far cheaper than
# a conversion of each argument. Their results are read as C ints. Longer
# texts go through the declared functions of _library.core(), which let
# other threads run meanwhile.
_double = ctypes.c_double
# The prepared calls (_Prepared) not in use: a call takes one, or makes one,
# and puts it back when it returns normally. A deque's pop and append are
# thread-safe, so each one serves one call at a time, whatever the thread,
# and also a call made in the middle of another in the same thread (by a
# signal handler or a finalizer). There are never more than the calls
# under way at once. (Cheaper than a threading.local lookup, and unlike a
# list's, a deque's storage is not given back and taken again when it
# runs empty.)
_idle: Deque[_Prepared] = collections.deque()


def _function(name: str) -> Any:
    return _library.core_holding_gil()[name]


def _first_format_flags(*args: Any) -> int:
    global _format_flags
    _format_flags = _function("numlet_format")
    return int(_format_flags(*args))


def _first_format_with(*args: Any) -> int:
    global _format_with
    _format_with = _function("numlet_format_with")
    return int(_format_with(*args))


def _first_format_short(*args: Any) -> None:
    global _format_short
    # A function object of its own: _format_with keeps its result type.
    function = _function("numlet_format_with")
    function.restype = None
    _format_short = function
    _format_short(*args)


_format_flags: Callable[..., int] = _first_format_flags
_format_with: Callable[..., int] = _first_format_with
# numlet_format_with for settings whose texts are known to fit in 352 bytes
# (see _short_texts): its length is not read, and a result ignored costs
# ctypes less work than an int made of it.
_format_short: Callable[..., None] = _first_format_short


def _short_texts(precision: int, digits: int) -> bool:
    """Whether every text of these settings is shorter than 351 bytes.
    Up to 20 decimals and digits no text comes near that (the longest: a
    fixed double of 309 digits and 20 decimals)."""
    return max(precision, digits) <= 20


def _whole_text(call: Callable[[ctypes.Array[ctypes.c_char], int], int], length: int,
                size: Optional[int]) -> str:
    """The text of `call` when the first one, into 352 bytes, may have been
    cut: into buffers twice as large until the text fits (or fills
    `size`)."""
    capacity = _MIN_BUFFER
    while True:
        capacity = 2 * capacity if size is None else min(2 * capacity, size)
        if size is None and capacity > _LONGEST_TEXT + 2:
            raise ValueError(f"the text is longer than {_LONGEST_TEXT} bytes; give a size")
        buffer = ctypes.create_string_buffer(capacity)
        length = call(buffer, capacity)
        if length < capacity - 1 or capacity == size:
            return buffer.raw[:length].decode("ascii")


def _format_settings(rep: int, precision: int, digits: int, flags: int) -> Any:
    return _library.FormatSettings(
        rep, precision, digits, flags & TRIM_ZEROS != 0, flags & ALWAYS_EXPONENT != 0,
        flags & ENGINEERING != 0, flags & SIGNIFICANT != 0, flags & FIELD_WIDTH != 0,
        flags & WHOLE_NUMBER != 0)


def _flags(trim: object, whole: object, field_width: object, always_exponent: object,
           significant: object, engineering: object) -> int:
    flags = 0
    for value, what, bit in ((trim, "trim", TRIM_ZEROS), (whole, "whole", WHOLE_NUMBER),
                             (field_width, "field_width", FIELD_WIDTH),
                             (always_exponent, "always_exponent", ALWAYS_EXPONENT),
                             (significant, "significant", SIGNIFICANT),
                             (engineering, "engineering", ENGINEERING)):
        if _switch(value, what):
            flags |= bit
    return flags


def format(value: float, representation: Union[str, int] = "decimal", precision: int = 2,
           digits: int = 10, trim: bool = False, whole: bool = False,
           field_width: bool = False, always_exponent: bool = False,
           significant: bool = False, engineering: bool = False, no_decimals: bool = False,
           size: Optional[int] = None) -> str:
    """The text of `value` under the nine settings (the C API's
    numlet_format_with): the whole text, or with `size` (at least 352) the
    text a buffer of `size` bytes receives, cut to size - 1 characters.

    `representation` is "decimal" (0), "fixed" (1), "significant" (2) or
    "scientific" (3); any other number gives "". `trim` removes trailing
    zeros; `whole` writes whole numbers directly; `field_width` right-aligns
    a fixed text in `digits` characters; `always_exponent`, `significant`
    and `engineering` act in the scientific representation; "significant"
    writes `digits` significant digits (15 when negative). `no_decimals`
    uses precision 0 outside fixed and significant.

    >>> format(0.125, precision=2)
    ' 0.13'
    >>> format(12345.678, "significant", digits=3)
    '12300'
    >>> format(12345.678, "scientific", precision=2, always_exponent=True, engineering=True)
    ' 12.3e+3'
    >>> format(42, precision=3, whole=True, trim=True)
    ' 42'

    Raises TypeError for a value that is no number and for settings of the
    wrong type (precision=3.0, trim="no"), ValueError for an unknown
    representation name or a number outside its C type.
    """
    # A prepared call: the settings of its last call without switches (and
    # with short texts) in a struct, a double and a buffer. A call with a
    # float and the very argument objects of that call (validated then, and
    # ints and strs do not change) goes straight to the library, its text
    # known to fit; any other call takes the full checks, so whether a call
    # is refused never depends on what came before. (Each test is a name
    # against a constant or a slot: the chained `a is b is ... is False` and
    # a tuple comparison cost more, and `or` would let None, 0.0 or "" by.)
    try:
        state = _idle.pop()
    except IndexError:
        state = _Prepared()
    if (type(value) is float and representation is state.representation
            and precision is state.precision and digits is state.digits and size is None
            and trim is False and whole is False and field_width is False
            and always_exponent is False and significant is False and engineering is False
            and no_decimals is False):
        state.double.value = value
        _format_short(*state.arguments)
        text: str = state.buffer.value.decode()
        _idle.append(state)
        return text
    return _format(state, value, representation, precision, digits, trim, whole, field_width,
                   always_exponent, significant, engineering, no_decimals, size)


_UNPREPARED = object()


class _Prepared:
    """A call of numlet_format_with made ready, used by one call at a time
    (see _idle)."""

    __slots__ = ("settings", "reference", "double", "buffer", "argument", "arguments",
                 "representation", "precision", "digits")

    def __init__(self) -> None:
        self.settings = _library.FormatSettings(0, 2, 10, 0, 0, 0, 0, 0, 0)
        self.reference = ctypes.byref(self.settings)
        self.double = ctypes.c_double()
        self.buffer = ctypes.create_string_buffer(_MIN_BUFFER)
        # A pointer made once: ctypes passes it as it is, where the array
        # itself would be turned into a new pointer object at every call.
        self.argument = ctypes.byref(self.buffer)
        # The arguments of a call into 352 bytes without no_decimals, in the
        # tuple ctypes takes them in: f(*arguments) passes it as it is,
        # where f(a, b, ...) loads each one and makes a new tuple.
        self.arguments = (self.reference, self.double, self.argument, _MIN_BUFFER, 0)
        # The arguments the settings were made from, when they had no
        # switch; _UNPREPARED otherwise.
        self.representation: object = _UNPREPARED
        self.precision: object = _UNPREPARED
        self.digits: object = _UNPREPARED


def _format(state: _Prepared, value: object, representation: object, precision: object,
            digits: object, trim: object, whole: object, field_width: object,
            always_exponent: object, significant: object, engineering: object,
            no_decimals: object, size: object) -> str:
    """format with every argument checked, the prepared call made ready for
    its settings and put back in _idle when done."""
    number = _real(value)
    rep = _representation(representation)
    checked_precision = _int(precision, "precision")
    checked_digits = _int(digits, "digits")
    flags = _flags(trim, whole, field_width, always_exponent, significant, engineering)
    fewer = 1 if _switch(no_decimals, "no_decimals") else 0
    checked_size = _size(size)
    settings = state.settings
    settings.representation = rep
    settings.precision = checked_precision
    settings.digits = checked_digits
    settings.trim_zeros = flags & TRIM_ZEROS != 0
    settings.always_exponent = flags & ALWAYS_EXPONENT != 0
    settings.engineering = flags & ENGINEERING != 0
    settings.significant_digits = flags & SIGNIFICANT != 0
    settings.field_width = flags & FIELD_WIDTH != 0
    settings.whole_number = flags & WHOLE_NUMBER != 0
    prepared = (flags == 0 and fewer == 0 and checked_size is None
                and _short_texts(checked_precision, checked_digits))
    state.representation = representation if prepared else _UNPREPARED
    state.precision = precision if prepared else _UNPREPARED
    state.digits = digits if prepared else _UNPREPARED
    state.double.value = number
    reference = state.reference
    length = _format_with(reference, state.double, state.argument, _MIN_BUFFER, fewer)
    if length < _MIN_BUFFER - 1 or checked_size == _MIN_BUFFER:
        text = str(state.buffer.value.decode("ascii"))
    else:
        library = _library.core()
        text = _whole_text(
            lambda b, n: int(library.numlet_format_with(reference, number, b, n, fewer)),
            length, checked_size)
    _idle.append(state)
    return text


def format_flags(value: float, representation: Union[str, int], precision: int, digits: int,
                 flags: int, size: Optional[int] = None) -> str:
    """The text of fNumletIntoBuffer (the C API's numlet_format): `flags` is
    a sum of TRIM_ZEROS, WHOLE_NUMBER, FIELD_WIDTH, ALWAYS_EXPONENT,
    SIGNIFICANT and ENGINEERING (other bits are ignored). The significant
    representation always uses 20 significant digits here. `size` as for
    format.

    >>> format_flags(0.05, "decimal", 3, 10, TRIM_ZEROS)
    ' 0.05'
    >>> format_flags(0.1, "significant", 0, 0, 0)
    '0.10000000000000001'
    """
    number = _real(value)
    rep = _representation(representation)
    precision = _int(precision, "precision")
    digits = _int(digits, "digits")
    bits = ctypes.c_ulong(_int(flags, "flags", 0, _ULONG_MAX))
    checked = _size(size)
    try:
        state = _idle.pop()
    except IndexError:
        state = _Prepared()
    length = _format_flags(_double(number), rep, precision, digits, bits, state.argument,
                           _MIN_BUFFER)
    text = str(state.buffer.value.decode("ascii"))
    _idle.append(state)
    if length < _MIN_BUFFER - 1 or checked == _MIN_BUFFER:
        return text
    library = _library.core()
    return _whole_text(
        lambda b, n: int(library.numlet_format(number, rep, precision, digits, bits, b, n)),
        length, checked)


_DOUBLE_FORMATS = ("d", "@d", "=d", "<d" if sys.byteorder == "little" else ">d")


def _doubles(values: object) -> array.array[float]:
    """`values` as an array of doubles: a buffer of C doubles is copied as
    it is, any other iterable read value by value."""
    if isinstance(values, (str, bytes, bytearray)):
        raise TypeError("format_many takes an iterable of real numbers or a buffer of C "
                        f"doubles, not {type(values).__name__}")
    if isinstance(values, array.array) and values.typecode == "d":
        return values  # type: ignore[return-value]
    try:
        view = memoryview(values)  # type: ignore[arg-type]
    except TypeError:
        pass
    else:
        with view:
            if view.format not in _DOUBLE_FORMATS:
                raise TypeError("format_many takes buffers of C doubles (format 'd'), not "
                                f"format {view.format!r}")
            doubles = array.array("d")
            doubles.frombytes(view.tobytes() if not view.c_contiguous else view.cast("B"))
            return doubles
    try:
        return array.array("d", values)  # type: ignore[call-overload, no-any-return]
    except TypeError as error:
        raise TypeError(f"format_many takes an iterable of real numbers: {error}") from None
    except OverflowError as error:
        raise ValueError(f"format_many: a value is out of the range of a double: "
                         f"{error}") from None


def format_many(values: Iterable[float], representation: Union[str, int] = "decimal",
                precision: int = 2, digits: int = 10, trim: bool = False, whole: bool = False,
                field_width: bool = False, always_exponent: bool = False,
                significant: bool = False, engineering: bool = False,
                no_decimals: bool = False, size: Optional[int] = None) -> List[str]:
    """The texts of format for every value, formatted in one call of the
    library (numlet_format_many). `values` is any iterable of real numbers,
    or a buffer of C doubles (an array('d'), a float64 array); str, bytes,
    bytearray and other buffer formats raise TypeError.

    >>> format_many([1.5, -0.25, 1e12], precision=1)
    [' 1.5', '-0.3', ' 1.0e+12']
    >>> format_many(array.array("d", [0.5]), "fixed")
    ['0.50']
    """
    rep = _representation(representation)
    precision = _int(precision, "precision")
    digits = _int(digits, "digits")
    flags = _flags(trim, whole, field_width, always_exponent, significant, engineering)
    fewer = _switch(no_decimals, "no_decimals")
    checked = _size(size)
    doubles = _doubles(values)
    count = len(doubles)
    if count == 0:
        return []
    settings = ctypes.byref(_format_settings(rep, precision, digits, flags))
    address = doubles.buffer_info()[0]
    needed = ctypes.c_size_t(0)
    library = _library.core()
    # 16 bytes a text hold the common ones; a second call gets the size the
    # first one reported.
    block_size = 16 * count
    while True:
        block = ctypes.create_string_buffer(block_size)
        result = library.numlet_format_many(settings, address, count, fewer, _MIN_BUFFER, block,
                                            block_size, None, ctypes.byref(needed))
        if result == 0:
            break
        if result == -2:
            block_size = needed.value
        elif result == -3:
            raise MemoryError("the library ran out of memory for format_many")
        else:
            raise ValueError(f"numlet_format_many refused its arguments ({result})")
    texts = str(memoryview(block)[:needed.value - 1], "ascii").split("\0")
    # A text that filled its 352 bytes may have been cut.
    if (checked != _MIN_BUFFER and not _short_texts(precision, digits)
            and max(map(len, texts)) >= _MIN_BUFFER - 1):
        for i, text in enumerate(texts):
            if len(text) == _MIN_BUFFER - 1:
                texts[i] = format(doubles[i], rep, precision, digits, flags & TRIM_ZEROS != 0,
                                  flags & WHOLE_NUMBER != 0, flags & FIELD_WIDTH != 0,
                                  flags & ALWAYS_EXPONENT != 0, flags & SIGNIFICANT != 0,
                                  flags & ENGINEERING != 0, fewer, checked)
    return texts


# ---------------------------------------------------------------------------
# Code pages and names


def codec(code_page: Optional[int] = None) -> str:
    """The Python codec of a code page (by default the selected one): 0
    latin-1, so that every byte round-trips; 932 cp932; 936 gbk; 949 cp949;
    950 cp950; 65001 utf-8. Names are encoded and decoded with the
    surrogateescape handler, so ill-formed bytes round-trip too. Raises
    ValueError for another page.

    >>> codec(932)
    'cp932'
    """
    page = get_code_page() if code_page is None else _code_page(code_page)
    return CODE_PAGES[page]


def set_code_page(code_page: int) -> None:
    """Selects the code page of bytes names for the whole process: 0, 932,
    936, 949, 950 or 65001. Raises ValueError for another page; the
    selection then stays as it was. Importing this package never changes
    the selection, and str names never use it.

    >>> set_code_page(932); get_code_page()
    932
    >>> set_code_page(0)
    """
    page = _code_page(code_page)
    if _library.core().numlet_set_code_page(page) != 0:
        raise ValueError(f"the library refuses code page {page}")


def get_code_page() -> int:
    """The selected code page of bytes names."""
    return int(_library.core().numlet_get_code_page())


class _Call:
    """The code page of one name call and its texts in it: a str name in
    UTF-8, a bytes name in the page the call names or else the one
    selected at the call. The page is passed to the library, so that a
    selection meanwhile changes nothing."""

    def __init__(self, name: object, code_page: object) -> None:
        if isinstance(name, str):
            if code_page is not None:
                raise TypeError("code_page is for bytes names; a str name is always UTF-8")
            self.as_bytes = False
            self.page = _UTF8
        elif isinstance(name, (bytes, bytearray)):
            self.as_bytes = True
            self.page = get_code_page() if code_page is None else _code_page(code_page)
        else:
            raise TypeError(f"name must be str or bytes, not {type(name).__name__}")
        self.codec = CODE_PAGES[self.page]
        # The C structs name the single-byte page 1252: their 0 is the
        # selection.
        self.c_page = 1252 if self.page == 0 else self.page

    def encode(self, text: object, what: str, same_kind: bool = False) -> Optional[bytes]:
        """`text` in the call's page; with `same_kind`, of the name's kind."""
        if text is None:
            return None
        if isinstance(text, str):
            if same_kind and self.as_bytes:
                raise TypeError(f"{what} must be bytes like the name, not str")
            data = text.encode(self.codec, "surrogateescape")
        elif isinstance(text, (bytes, bytearray)):
            if same_kind and not self.as_bytes:
                raise TypeError(f"{what} must be str like the name, not bytes")
            data = bytes(text)
        else:
            raise TypeError(f"{what} must be str or bytes, not {type(text).__name__}")
        if b"\0" in data:
            raise ValueError(f"{what} holds a NUL character")
        return data

    def name(self, text: object) -> bytes:
        data = self.encode(text, "name")
        assert data is not None
        return data

    def decode(self, data: bytes) -> Any:
        return data if self.as_bytes else data.decode(self.codec, "surrogateescape")


def _name_options(call: _Call, prefix_separators: object, suffix_separators: object,
                  prefix_count: object, suffix_count: object, has_prefix: object,
                  has_suffix: object, suffix_first: object, suffix_first_name: str,
                  enabled: object = True, hide_middle: object = False,
                  by_segments: object = False) -> Any:
    return _library.NameOptions(
        _switch(enabled, "enabled"), _switch(hide_middle, "hide_middle"),
        _switch(suffix_first, suffix_first_name),
        _switch(by_segments, "by_segments"), _switch(has_prefix, "has_prefix"),
        _switch(has_suffix, "has_suffix"), _int(prefix_count, "prefix_count"),
        _int(suffix_count, "suffix_count"),
        call.encode(prefix_separators, "prefix_separators"),
        call.encode(suffix_separators, "suffix_separators"), call.c_page)


@overload
def split(name: str, *, prefix_separators: Optional[Name] = ".",
          suffix_separators: Optional[Name] = ".", prefix_count: int = 1,
          suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
          suffix_first: bool = False, code_page: None = None) -> Tuple[str, str, str]:
    ...


@overload
def split(name: bytes, *, prefix_separators: Optional[Name] = ".",
          suffix_separators: Optional[Name] = ".", prefix_count: int = 1,
          suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
          suffix_first: bool = False,
          code_page: Optional[int] = None) -> Tuple[bytes, bytes, bytes]:
    ...


def split(name: Name, *, prefix_separators: Optional[Name] = ".",
          suffix_separators: Optional[Name] = ".", prefix_count: int = 1,
          suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
          suffix_first: bool = False, code_page: Optional[int] = None) -> Tuple[Any, Any, Any]:
    """Splits `name` into (prefix, middle, suffix): the prefix runs up to and
    including the prefix_count-th prefix separator, the suffix from the
    suffix_count-th suffix separator from the end. Each separator argument
    is a set of characters, str or bytes (None: no separator).
    `suffix_first` splits the suffix off first. A str name is split as
    UTF-8; a bytes name in `code_page`, by default the selected one, and
    gives bytes.

    >>> split("System.Unit.Group.Item")
    ('System.', 'Unit.Group', '.Item')
    >>> split("A.B", suffix_first=True)
    ('A', '', '.B')
    >>> split(b"Bus:Node.Msg.Sig", prefix_separators=b":.")
    (b'Bus:', b'Node.Msg', b'.Sig')
    """
    call = _Call(name, code_page)
    data = call.name(name)
    options = _name_options(call, prefix_separators, suffix_separators, prefix_count,
                            suffix_count, has_prefix, has_suffix, suffix_first, "suffix_first")
    parts = [ctypes.create_string_buffer(len(data) + 1) for _ in range(3)]
    _library.core().numlet_split(options, data, *parts)
    prefix, middle, suffix = (call.decode(part.value) for part in parts)
    return prefix, middle, suffix


class _FontMeasurer:
    """One libnumlet_measure measurer, freed with this object."""

    def __init__(self, family: Optional[str], style: Optional[str], file: Optional[str],
                 pixel_size: int, kerning: bool, c_page: int) -> None:
        library = _library.measure()
        self._destroy = library.numlet_font_measurer_destroy
        error = ctypes.create_string_buffer(512)

        def encode(text: Optional[str], what: str) -> Optional[bytes]:
            if text is None:
                return None
            if not isinstance(text, str):
                raise TypeError(f"{what} must be str, not {type(text).__name__}")
            return text.encode("utf-8", "surrogateescape")

        options = _library.FontOptions(encode(family, "font"), encode(style, "font_style"),
                                       encode(file, "font_file"), 0, pixel_size, c_page,
                                       kerning)
        self._handle = library.numlet_font_measurer_create(options, error, len(error))
        if not self._handle:
            raise ValueError("no font measurer: " + error.value.decode("utf-8", "replace"))
        self.measurer = library.numlet_font_measurer_get(self._handle)

    def __del__(self) -> None:
        handle, self._handle = getattr(self, "_handle", None), None
        if handle:
            self._destroy(handle)


_fonts = threading.local()


def _font(family: Optional[str], style: Optional[str], file: Optional[str], pixel_size: int,
          kerning: bool, c_page: int) -> _FontMeasurer:
    """This thread's measurer for the font (a measurer serves one thread)."""
    key = (family, style, file, pixel_size, kerning, c_page)
    try:
        cache: Dict[Tuple[object, ...], _FontMeasurer] = _fonts.by_key
    except AttributeError:
        cache = _fonts.by_key = {}
    font = cache.get(key)
    if font is None:
        if len(cache) >= 16:
            cache.clear()
        font = cache[key] = _FontMeasurer(family, style, file, pixel_size, kerning, c_page)
    return font


class _CallableMeasurer:
    """A Python callable as a C measurer. An exception of the callable is
    kept, every later measurement fails, and the caller raises it after the
    library returns."""

    def __init__(self, measure: Callable[[Any], int], average_width: Optional[int],
                 call: _Call) -> None:
        self.error: Optional[BaseException] = None
        self.measure: Optional[Callable[[Any], int]] = measure
        self.average_width = average_width
        self.call = call
        self.measurer = _library.Measurer(_library.MEASURE_TEXT(self._measure_text),
                                          _library.AVERAGE_WIDTH(self._average), None)

    def _width(self, text: Any) -> int:
        assert self.measure is not None
        return _int(self.measure(text), "the width the measure callable gave")

    def _measure_text(self, _context: object, text: Any, byte_count: int, width: Any) -> int:
        if self.error is not None:
            return 0
        try:
            width[0] = self._width(self.call.decode(ctypes.string_at(text, byte_count)))
            return 1
        except BaseException as error:  # kept and raised after the call
            self.error = error
            return 0

    def _average(self, _context: object, width: Any) -> int:
        if self.error is not None:
            return 0
        try:
            if self.average_width is not None:
                width[0] = self.average_width
                return 1
            # The mean width of the printable ASCII characters, rounded half up.
            sample = bytes(range(0x20, 0x7F))
            total = sum(self._width(self.call.decode(sample[i:i + 1])) for i in range(95))
            width[0] = _int((2 * total + 95) // 190, "the average width")
            return 1
        except BaseException as error:
            self.error = error
            return 0

    def raise_error(self) -> None:
        error, self.error = self.error, None
        self.measure = None
        if error is not None:
            try:
                raise error
            finally:
                error = None


@overload
def shorten(name: str, width: int, *, pitch: Optional[int] = None, font: Optional[str] = None,
            font_style: Optional[str] = None, font_file: Optional[str] = None,
            font_size: int = 16, kerning: bool = False,
            measure: Optional[Callable[[str], int]] = None,
            average_width: Optional[int] = None, hdc: Optional[int] = None,
            hide_middle: bool = False, at_start: bool = False, by_segments: bool = False,
            enabled: bool = True, prefix_separators: Optional[Name] = ".",
            suffix_separators: Optional[Name] = ".", prefix_count: int = 1,
            suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
            size: Optional[int] = None, in_place: bool = False,
            code_page: None = None) -> Tuple[str, bool]:
    ...


@overload
def shorten(name: bytes, width: int, *, pitch: Optional[int] = None,
            font: Optional[str] = None, font_style: Optional[str] = None,
            font_file: Optional[str] = None, font_size: int = 16, kerning: bool = False,
            measure: Optional[Callable[[bytes], int]] = None,
            average_width: Optional[int] = None, hdc: Optional[int] = None,
            hide_middle: bool = False, at_start: bool = False, by_segments: bool = False,
            enabled: bool = True, prefix_separators: Optional[Name] = ".",
            suffix_separators: Optional[Name] = ".", prefix_count: int = 1,
            suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
            size: Optional[int] = None, in_place: bool = False,
            code_page: Optional[int] = None) -> Tuple[bytes, bool]:
    ...


def shorten(name: Name, width: int, *, pitch: Optional[int] = None, font: Optional[str] = None,
            font_style: Optional[str] = None, font_file: Optional[str] = None,
            font_size: int = 16, kerning: bool = False,
            measure: Optional[Callable[[Any], int]] = None,
            average_width: Optional[int] = None, hdc: Optional[int] = None,
            hide_middle: bool = False, at_start: bool = False, by_segments: bool = False,
            enabled: bool = True, prefix_separators: Optional[Name] = ".",
            suffix_separators: Optional[Name] = ".", prefix_count: int = 1,
            suffix_count: int = 1, has_prefix: bool = True, has_suffix: bool = True,
            size: Optional[int] = None, in_place: bool = False,
            code_page: Optional[int] = None) -> Tuple[Any, bool]:
    """Fits `name` into `width` pixels (0 or more) by replacing part of its
    middle with "..."; returns (text, shortened). The name is split as
    split() splits it; prefix and suffix stay whole. A str name is UTF-8, a
    bytes name in `code_page` or the selected page (as for split).

    Measured by one of: `pitch` pixels per character (1 to 1048576);
    `measure`, any callable giving the width of a text (str, or bytes for a
    bytes name), with `average_width` or else the mean width of the
    printable ASCII characters; a font (`font` family, `font_style`, or
    `font_file`, at `font_size` pixels from 1 to 4096, with the font's pair
    kerning under `kerning`, measured with FreeType by libnumlet_measure),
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
    call = _Call(name, code_page)
    data = call.name(name)
    width = _int(width, "width", 0)
    options = _name_options(call, prefix_separators, suffix_separators, prefix_count,
                            suffix_count, has_prefix, has_suffix, at_start, "at_start",
                            enabled, hide_middle, by_segments)
    chosen = [k for k, v in (("pitch", pitch), ("font", font or font_file or font_style),
                             ("measure", measure), ("hdc", hdc)) if v is not None]
    if len(chosen) > 1:
        raise ValueError("give one measurer: " + " or ".join(chosen))
    font_size = _int(font_size, "font_size", 1, _MAX_FONT_SIZE)
    with_kerning = _switch(kerning, "kerning")
    budget = None if size is None else _int(size, "size", 0, _UINT_MAX)
    fitted_in_place = _switch(in_place, "in_place")
    library = _library.core()
    keep: object = None
    callable_measurer: Optional[_CallableMeasurer] = None
    device: object
    if sys.platform == "win32":
        if hdc is None:
            raise ValueError("on Windows shorten measures on a device context: give hdc")
        device = ctypes.c_void_p(_int(hdc, "hdc", 0, 2 ** 64 - 1))
    elif hdc is not None:
        raise ValueError("hdc is a Windows device context; measure with pitch, font or measure")
    elif pitch is not None:
        keep = ctypes.c_int(_int(pitch, "pitch", 1, _MAX_PITCH))
        device = ctypes.byref(library.numlet_fixed_pitch_measurer(ctypes.byref(keep)))
    elif measure is not None:
        if not callable(measure):
            raise TypeError(f"measure must be callable, not {type(measure).__name__}")
        average = None if average_width is None else _int(average_width, "average_width")
        callable_measurer = _CallableMeasurer(measure, average, call)
        device = ctypes.byref(callable_measurer.measurer)
    else:
        font_measurer = _font(font, font_style, font_file, font_size, with_kerning, call.c_page)
        keep = font_measurer
        device = ctypes.byref(font_measurer.measurer)
    shortened = ctypes.c_int(0)
    try:
        if fitted_in_place:
            buffer = ctypes.create_string_buffer(data, len(data) + 1)
            result = library.numlet_shorten_in_place(options, buffer, device, width,
                                                     ctypes.byref(shortened))
        else:
            # The text is never longer than the name and an ellipsis, so no
            # more is allocated than that.
            room = len(data) + 3 if budget is None else min(budget, len(data) + 3)
            buffer = ctypes.create_string_buffer(room + 1)
            result = library.numlet_shorten(options, data, device, width, buffer, room,
                                            ctypes.byref(shortened))
    finally:
        if callable_measurer is not None:
            callable_measurer.raise_error()
    if not result:
        raise MemoryError("the library ran out of memory")
    del keep
    return call.decode(buffer.value), bool(shortened.value)


def _extend_flags(pieces: Dict[str, object]) -> int:
    """The tool's flags without --flags: those that write every level and
    parent given."""
    flags = 0
    if pieces["level1"] is not None:
        flags |= XN_LEVEL1
    if pieces["level3"] is not None:
        flags |= XN_LEVEL3
    if pieces["level2"] is not None:
        flags |= XN_LEVEL2 | XN_LEVELS_LEVEL2
    if pieces["parent"] is not None:
        flags |= XN_PARENT | XN_LEVELS_PARENT
    return flags


@overload
def extend(name: Optional[str] = None, *, level1: Optional[str] = None,
           level2: Optional[str] = None, level3: Optional[str] = None,
           parent: Optional[str] = None, alternative: Optional[str] = None,
           owner: Optional[str] = None, suffix: Optional[str] = None,
           by_owner: Optional[bool] = None, owner_first: bool = False,
           prefer_alternative: bool = False, flags: Optional[int] = None, size: int = 4096,
           code_page: None = None) -> str:
    ...


@overload
def extend(name: bytes, *, level1: Optional[bytes] = None, level2: Optional[bytes] = None,
           level3: Optional[bytes] = None, parent: Optional[bytes] = None,
           alternative: Optional[bytes] = None, owner: Optional[bytes] = None,
           suffix: Optional[bytes] = None, by_owner: Optional[bool] = None,
           owner_first: bool = False, prefer_alternative: bool = False,
           flags: Optional[int] = None, size: int = 4096,
           code_page: Optional[int] = None) -> bytes:
    ...


def extend(name: Optional[Name] = None, *, level1: Optional[Name] = None,
           level2: Optional[Name] = None, level3: Optional[Name] = None,
           parent: Optional[Name] = None, alternative: Optional[Name] = None,
           owner: Optional[Name] = None, suffix: Optional[Name] = None,
           by_owner: Optional[bool] = None, owner_first: bool = False,
           prefer_alternative: bool = False, flags: Optional[int] = None, size: int = 4096,
           code_page: Optional[int] = None) -> Any:
    """The qualified name of an object, composed from its pieces (None is
    absent, "" too) into at most `size` bytes, as `numlet extend` composes
    it. By levels: [level1.][level2.][level3.][parent.]name suffix; by
    owner: [owner@][level2.][parent.]name suffix[@owner].

    Without `flags`, every level and parent given is written; `flags`
    (XN_...) choose them instead and may quote the name. An object with an
    owner is qualified by owner unless by_owner=False; by_owner=True makes
    one without an owner. The pieces are all str (UTF-8) or all bytes (in
    `code_page` or the selected page), and so is the result.

    >>> extend("Speed", level1="Net", level2="Unit", level3="Box", parent="Group")
    'Net.Unit.Box.Group.Speed'
    >>> extend("Speed", level1="Net", parent="Group")
    'Net.Group.Speed'
    >>> extend("Speed", owner="Node1", level2="Unit", parent="Group")
    'Unit.Group.Speed@Node1'
    >>> extend("Speed", owner="Node1", owner_first=True, flags=0)
    'Node1@Speed'
    """
    pieces: Dict[str, object] = dict(name=name, level1=level1, level2=level2, level3=level3,
                                     parent=parent, alternative=alternative, owner=owner,
                                     suffix=suffix)
    first = next((p for p in pieces.values() if p is not None), "")
    call = _Call(first, code_page)
    data = {what: call.encode(piece, what, same_kind=True) for what, piece in pieces.items()}
    bits = _extend_flags(pieces) if flags is None else _int(flags, "flags", _INT_MIN, _UINT_MAX)
    if bits > _INT_MAX:
        bits -= 2 ** 32
    qualified_by_owner = owner is not None if by_owner is None else _switch(by_owner, "by_owner")
    size = _int(size, "size", 0, _UINT_MAX)
    obj = _library.Object(_switch(owner_first, "owner_first"),
                          _switch(prefer_alternative, "prefer_alternative"),
                          not qualified_by_owner, data["name"], data["level1"], data["level2"],
                          data["level3"], data["parent"], data["alternative"], data["owner"],
                          data["suffix"], call.c_page)
    # The text is never longer than all pieces with their separators and
    # quotes, so no more is allocated than that.
    longest = sum(len(piece) for piece in data.values() if piece is not None) + 8
    room = min(size, longest)
    buffer = ctypes.create_string_buffer(room + 1)
    if not _library.core().numlet_extend(obj, bits, buffer, room):
        raise MemoryError("the library could not compose the name")
    return call.decode(buffer.value)


def version() -> str:
    """The library's version text, e.g. '0.1.0' (also numlet.__version__)."""
    return str(_library.core().numlet_version().decode("ascii"))
