"""The build backend of the Python package numlet (PEP 517), standard library
only, so that `pip install .` needs no package index.

A wheel: CMake builds libnumlet (and libnumlet_measure where FreeType,
fontconfig and iconv are found) from this checkout in a temporary folder,
and the wheel carries the shared libraries beside the package's modules,
where the package loads them from. An sdist: the sources that build needs.

    pip install .          pip wheel .          python3 -m build --sdist
"""

from __future__ import annotations

import base64
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import sysconfig
import tarfile
import tempfile
import zipfile
from pathlib import Path
from typing import Dict, List, Optional, Tuple

ROOT = Path(__file__).resolve().parents[2]
NAME = "numlet"

# What an sdist holds: everything the wheel's build reads.
SDIST_PATHS = ["pyproject.toml", "CMakeLists.txt", "LICENSE", "README.md", "CHANGELOG.md",
               "cmake", "include", "src", "python/numlet", "python/backend", "python/tests"]

ConfigSettings = Optional[Dict[str, object]]


def _version() -> str:
    """The library's version, as CMakeLists.txt sets it."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(\s*Numlet\s+VERSION\s+([0-9.]+)", text)
    if not found:
        raise RuntimeError("CMakeLists.txt sets no project version")
    return found.group(1)


def _metadata() -> str:
    summary = "Display texts for double values and object names"
    return "\n".join([
        "Metadata-Version: 2.1",
        f"Name: {NAME}",
        f"Version: {_version()}",
        f"Summary: {summary}",
        "License: MIT",
        "Requires-Python: >=3.8",
        "Description-Content-Type: text/markdown",
        "",
        (ROOT / "README.md").read_text(encoding="utf-8"),
    ])


def _tag() -> str:
    # The modules are pure Python; the libraries beside them are not.
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return f"py3-none-{platform}"


def _dist_info() -> str:
    return f"{NAME}-{_version()}.dist-info"


def _dist_info_files() -> Dict[str, bytes]:
    wheel = "\n".join(["Wheel-Version: 1.0", "Generator: numlet_build", "Root-Is-Purelib: false",
                       f"Tag: {_tag()}", ""])
    return {"METADATA": _metadata().encode("utf-8"), "WHEEL": wheel.encode("utf-8"),
            "top_level.txt": f"{NAME}\n".encode("utf-8")}


def get_requires_for_build_wheel(config_settings: ConfigSettings = None) -> List[str]:
    return []


def get_requires_for_build_sdist(config_settings: ConfigSettings = None) -> List[str]:
    return []


def prepare_metadata_for_build_wheel(metadata_directory: str,
                                     config_settings: ConfigSettings = None) -> str:
    folder = Path(metadata_directory) / _dist_info()
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in _dist_info_files().items():
        (folder / name).write_bytes(data)
    return folder.name


def _run(command: List[str]) -> None:
    print("numlet_build: " + " ".join(command), file=sys.stderr, flush=True)
    subprocess.run(command, check=True, stdout=sys.stderr)


def _build_libraries(build: Path) -> List[Path]:
    """Builds the shared libraries in `build`; returns them, each under the
    name the loader looks for (its SONAME)."""
    cmake = shutil.which("cmake")
    if cmake is None:
        raise RuntimeError("numlet_build: CMake is needed to build libnumlet (scripts/install-deps)")
    configure = [cmake, "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                 "-DNUMLET_SHARED=ON", "-DNUMLET_BUILD_TESTS=OFF", "-DNUMLET_BUILD_TOOLS=OFF",
                 "-DNUMLET_BUILD_EXAMPLES=OFF", "-DNUMLET_BUILD_BENCH=OFF",
                 "-DNUMLET_INSTALL=OFF", "-DNUMLET_WERROR=OFF",
                 # The measurer finds libnumlet beside itself.
                 "-DCMAKE_SKIP_BUILD_RPATH=OFF", "-DCMAKE_BUILD_WITH_INSTALL_RPATH=ON",
                 "-DCMAKE_INSTALL_RPATH=$ORIGIN"]
    if shutil.which("ninja"):
        configure += ["-G", "Ninja"]
    _run(configure)
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(min(8, os.cpu_count() or 1))
    targets = ["numlet"]
    cache = (build / "CMakeCache.txt").read_text(encoding="utf-8", errors="replace")
    if re.search(r"^NUMLET_BUILD_MEASURE:BOOL=ON$", cache, re.M):
        targets.append("numlet_measure")
    _run([cmake, "--build", str(build), "--parallel", jobs, "--target", *targets])
    libraries = []
    for target in targets:
        if sys.platform == "win32":
            pattern = "Numlet.dll"
        elif sys.platform == "darwin":
            pattern = f"lib{target}.*.dylib"
        else:
            pattern = f"lib{target}.so.*"
        found = sorted(p for p in build.rglob(pattern) if not p.is_symlink())
        if not found:
            raise RuntimeError(f"numlet_build: the build made no {pattern}")
        libraries.append(found[0])
    return libraries


def _soname(library: Path) -> str:
    """libnumlet.so.0.1.0 -> libnumlet.so.0: the name the package loads."""
    match = re.match(r"(lib\w+\.so\.\d+)", library.name)
    return match.group(1) if match else library.name


def _package_files() -> List[Tuple[str, Path]]:
    package = ROOT / "python" / NAME
    files = []
    for path in sorted(package.rglob("*")):
        relative = path.relative_to(package)
        if path.is_dir() or "__pycache__" in relative.parts or path.name == "_installed.py":
            continue
        files.append((f"{NAME}/{relative.as_posix()}", path))
    return files


def _record_line(name: str, data: bytes) -> str:
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def _add(archive: zipfile.ZipFile, name: str, data: bytes, mode: int) -> None:
    info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
    info.external_attr = (0o100000 | mode) << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    archive.writestr(info, data)


def build_wheel(wheel_directory: str, config_settings: ConfigSettings = None,
                metadata_directory: Optional[str] = None) -> str:
    filename = f"{NAME}-{_version()}-{_tag()}.whl"
    with tempfile.TemporaryDirectory(prefix="numlet-build-") as build:
        libraries = _build_libraries(Path(build))
        entries: List[Tuple[str, bytes, int]] = []
        for name, path in _package_files():
            entries.append((name, path.read_bytes(), 0o644))
        for library in libraries:
            entries.append((f"{NAME}/{_soname(library)}", library.read_bytes(), 0o755))
        info = _dist_info()
        for name, data in _dist_info_files().items():
            entries.append((f"{info}/{name}", data, 0o644))
        record = [_record_line(name, data) for name, data, _ in entries]
        record.append(f"{info}/RECORD,,")
        entries.append((f"{info}/RECORD", ("\n".join(record) + "\n").encode(), 0o644))
        target = Path(wheel_directory) / filename
        with zipfile.ZipFile(target, "w") as archive:
            for name, data, mode in entries:
                _add(archive, name, data, mode)
    return filename


def build_sdist(sdist_directory: str, config_settings: ConfigSettings = None) -> str:
    base = f"{NAME}-{_version()}"
    target = Path(sdist_directory) / f"{base}.tar.gz"

    def clean(info: tarfile.TarInfo) -> Optional[tarfile.TarInfo]:
        if "__pycache__" in info.name.split("/") or info.name.endswith("_installed.py"):
            return None
        info.uid = info.gid = 0
        info.uname = info.gname = ""
        return info

    with tarfile.open(target, "w:gz", format=tarfile.PAX_FORMAT) as archive:
        for relative in SDIST_PATHS:
            archive.add(ROOT / relative, arcname=f"{base}/{relative}", filter=clean)
        data = _metadata().encode("utf-8")
        info = tarfile.TarInfo(f"{base}/PKG-INFO")
        info.size = len(data)
        info.mode = 0o644
        archive.addfile(info, io.BytesIO(data))
    return target.name
