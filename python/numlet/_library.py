"""Finding and loading the shared libraries, and the C declarations."""

from __future__ import annotations

import ctypes
import ctypes.util
import os
import sys
import threading
from pathlib import Path
from typing import Any, Dict, List, Optional, Tuple

__all__ = ["LibraryNotFoundError", "core", "core_holding_gil", "measure"]


class LibraryNotFoundError(OSError):
    """No usable Numlet library was found; the message lists every place
    that was tried and why each one failed."""

    __module__ = "numlet"


class FormatSettings(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in (
        "representation", "precision", "digits", "trim_zeros", "always_exponent",
        "engineering", "significant_digits", "field_width", "whole_number")]


class NameOptions(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in (
        "shortening_enabled", "always_hide_middle", "ellipsis_at_start", "by_segments",
        "has_prefix", "has_suffix", "prefix_count", "suffix_count")] + [
        ("prefix_separators", ctypes.c_char_p), ("suffix_separators", ctypes.c_char_p),
        ("code_page", ctypes.c_int)]


MEASURE_TEXT = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(ctypes.c_char),
                                ctypes.c_int, ctypes.POINTER(ctypes.c_int))
AVERAGE_WIDTH = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(ctypes.c_int))


class Measurer(ctypes.Structure):
    _fields_ = [("measure_text", MEASURE_TEXT), ("average_char_width", AVERAGE_WIDTH),
                ("context", ctypes.c_void_p)]


class Object(ctypes.Structure):
    _fields_ = [("owner_first", ctypes.c_int), ("prefer_alternative", ctypes.c_int),
                ("has_levels", ctypes.c_int)] + [(name, ctypes.c_char_p) for name in (
                    "name", "level1_name", "level2_name", "level3_name", "parent_name",
                    "alternative_name", "owner_name", "suffix")] + [
                        ("code_page", ctypes.c_int)]


class FontOptions(ctypes.Structure):
    _fields_ = [("family", ctypes.c_char_p), ("style", ctypes.c_char_p), ("file", ctypes.c_char_p),
                ("face_index", ctypes.c_int), ("pixel_size", ctypes.c_int),
                ("code_page", ctypes.c_int), ("kerning", ctypes.c_int)]


Declarations = Dict[str, Tuple[Any, List[Any]]]

_c = ctypes
_DECLARATIONS: Declarations = {
    "numlet_format": (_c.c_uint, [_c.c_double, _c.c_int, _c.c_int, _c.c_int, _c.c_ulong,
                                  _c.c_void_p, _c.c_int]),
    "numlet_format_with": (_c.c_uint, [_c.c_void_p, _c.c_double, _c.c_void_p, _c.c_int,
                                       _c.c_int]),
    "numlet_format_many": (_c.c_int, [_c.c_void_p, _c.c_void_p, _c.c_size_t, _c.c_int, _c.c_int,
                                      _c.c_void_p, _c.c_size_t, _c.c_void_p,
                                      _c.POINTER(_c.c_size_t)]),
    "numlet_split": (None, [_c.POINTER(NameOptions), _c.c_char_p, _c.c_void_p, _c.c_void_p,
                            _c.c_void_p]),
    "numlet_extend": (_c.c_void_p, [_c.POINTER(Object), _c.c_int, _c.c_void_p, _c.c_uint]),
    "numlet_set_code_page": (_c.c_int, [_c.c_int]),
    "numlet_get_code_page": (_c.c_int, []),
    "numlet_version": (_c.c_char_p, []),
}
if sys.platform == "win32":
    _DECLARATIONS.update({
        "numlet_shorten": (_c.c_void_p, [_c.POINTER(NameOptions), _c.c_char_p, _c.c_void_p,
                                         _c.c_int, _c.c_void_p, _c.c_uint,
                                         _c.POINTER(_c.c_int)]),
        "numlet_shorten_in_place": (_c.c_void_p, [_c.POINTER(NameOptions), _c.c_void_p,
                                                  _c.c_void_p, _c.c_int,
                                                  _c.POINTER(_c.c_int)]),
    })
else:
    _DECLARATIONS.update({
        "numlet_shorten": (_c.c_void_p, [_c.POINTER(NameOptions), _c.c_char_p,
                                         _c.POINTER(Measurer), _c.c_int, _c.c_void_p, _c.c_uint,
                                         _c.POINTER(_c.c_int)]),
        "numlet_shorten_in_place": (_c.c_void_p, [_c.POINTER(NameOptions), _c.c_void_p,
                                                  _c.POINTER(Measurer), _c.c_int,
                                                  _c.POINTER(_c.c_int)]),
        "numlet_fixed_pitch_measurer": (Measurer, [_c.POINTER(_c.c_int)]),
    })
_MEASURE_DECLARATIONS: Declarations = {
    "numlet_font_measurer_create": (_c.c_void_p, [_c.POINTER(FontOptions), _c.c_char_p,
                                                  _c.c_size_t]),
    "numlet_font_measurer_destroy": (None, [_c.c_void_p]),
    "numlet_font_measurer_get": (Measurer, [_c.c_void_p]),
}

if sys.platform == "win32":
    _CORE_NAMES = ["Numlet.dll"]
    _MEASURE_NAMES: List[str] = []
elif sys.platform == "darwin":
    _CORE_NAMES = ["libnumlet.0.dylib", "libnumlet.dylib"]
    _MEASURE_NAMES = ["libnumlet_measure.0.dylib", "libnumlet_measure.dylib"]
else:
    _CORE_NAMES = ["libnumlet.so.0", "libnumlet.so"]
    _MEASURE_NAMES = ["libnumlet_measure.so.0", "libnumlet_measure.so"]

_HERE = Path(__file__).resolve().parent


def _package_dirs() -> List[Path]:
    """Where the libraries may lie beside this package: in it (a wheel
    built by `pip install .`), then the folders `cmake --install` recorded
    beside it, as paths relative to it (so that a moved prefix still
    works)."""
    dirs = [_HERE]
    try:
        from . import _installed  # written by cmake --install
    except ImportError:
        return dirs
    recorded: List[str] = getattr(_installed, "LIBRARY_DIRS", [])
    return dirs + [(_HERE / relative).resolve() for relative in recorded]


def _declare(library: ctypes.CDLL, declarations: Declarations) -> ctypes.CDLL:
    for name, (restype, argtypes) in declarations.items():
        function = getattr(library, name)
        function.restype = restype
        function.argtypes = argtypes
    return library


def _load(variable: str, names: List[str], extra_dirs: List[Path], what: str,
          declarations: Declarations) -> Tuple[ctypes.CDLL, str]:
    tried: List[str] = []
    candidates: List[str] = []
    from_environment = os.environ.get(variable)
    if from_environment:
        candidates.append(from_environment)
    for folder in extra_dirs:
        candidates.extend(str(folder / name) for name in names if (folder / name).exists())
    candidates.extend(names)
    for candidate in candidates:
        try:
            library = ctypes.CDLL(candidate)
            return _declare(library, declarations), candidate
        except (OSError, AttributeError) as error:
            tried.append(f"  {candidate}: {error}")
        if candidate == from_environment:
            # An explicit choice that fails is not replaced by another one.
            break
    else:
        found = ctypes.util.find_library(what)
        if found:
            try:
                return _declare(ctypes.CDLL(found), declarations), found
            except (OSError, AttributeError) as error:
                tried.append(f"  {found}: {error}")
    raise LibraryNotFoundError(
        f"the {what} library could not be loaded; tried:\n" + "\n".join(tried) +
        f"\nInstall the package with pip (pip install . in a Numlet checkout), or set "
        f"{variable} to the library's path.")


_lock = threading.Lock()
_core: Optional[ctypes.CDLL] = None
_core_path = ""
_core_holding_gil: Optional[ctypes.PyDLL] = None
_measure: Optional[ctypes.CDLL] = None


def core() -> ctypes.CDLL:
    """libnumlet (Numlet.dll), loaded on first use: $NUMLET_LIBRARY, then
    beside this package (pip's install, or the folders cmake --install
    recorded), then the system's loader."""
    global _core, _core_path
    if _core is None:
        with _lock:
            if _core is None:
                _core, _core_path = _load("NUMLET_LIBRARY", _CORE_NAMES, _package_dirs(),
                                          "numlet", _DECLARATIONS)
    return _core


def core_holding_gil() -> ctypes.PyDLL:
    """The same loaded libnumlet, its functions called without releasing
    the interpreter lock: for the short format functions only, which run
    no Python code, take no lock of the library's and never block. A call
    with a callback into Python (a measure callable) must go through
    core(), which lets other threads run meanwhile."""
    global _core_holding_gil
    if _core_holding_gil is None:
        library = core()
        with _lock:
            if _core_holding_gil is None:
                _core_holding_gil = ctypes.PyDLL(_core_path, handle=library._handle)
    return _core_holding_gil


def measure() -> ctypes.CDLL:
    """libnumlet_measure, loaded on first use: $NUMLET_MEASURE_LIBRARY, the
    folder of libnumlet, the folders beside this package, then the
    system's loader."""
    global _measure
    if _measure is None:
        core()
        with _lock:
            if _measure is None:
                if not _MEASURE_NAMES:
                    raise LibraryNotFoundError("there is no font measurer on this system")
                dirs = [Path(_core_path).resolve().parent] if os.sep in _core_path else []
                _measure, _ = _load("NUMLET_MEASURE_LIBRARY", _MEASURE_NAMES,
                                    dirs + _package_dirs(), "numlet_measure",
                                    _MEASURE_DECLARATIONS)
    return _measure
