#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/<target>/ from cases of the test
tables, in the input encodings that FuzzInput.h and each target describe.

    fuzz/seeds.py        rewrites every seed file it knows
Regression inputs that a fuzz run found are kept next to these seeds under
their own names (crash-*, found-*) and are not touched."""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
INT_MIN, INT_MAX = -2**31, 2**31 - 1
EXTREMES = [INT_MIN, INT_MIN + 1, -1, 0, 16, 17, 18, 20,
            307, 308, 309, 349, 350, 351, 352, INT_MAX]


def enc_int(v):
    """Input::Int: small, 16-bit, an extreme, or any 32-bit int."""
    if -8 <= v <= 55:
        return bytes([v + 8])
    if v in EXTREMES:
        return bytes([0x80 | EXTREMES.index(v)])
    if -8 <= v <= 0xFFFF - 8:
        return bytes([0x40]) + struct.pack('<H', v + 8)
    return bytes([0xC0]) + struct.pack('<i', v)


def enc_double(v):
    return struct.pack('<d', v) if isinstance(v, float) else struct.pack('<Q', v)


def enc_size(size):
    return struct.pack('<H', size)


INF = math.inf
NAN = math.nan
SNAN_PAYLOAD = 0x7FF0000000000001      # signalling NaN with a payload
NEG_QNAN_PAYLOAD = 0xFFF8000000000123  # negative quiet NaN with a payload

TRIM, WHOLE, FIELD, ALWAYS, SIG, ENG = 1, 2, 4, 8, 16, 32

# (value, representation, precision, digits, flags) from the export tables.
FORMAT_CASES = [
    (12345.678, 0, 2, 10, 0), (-0.5, 0, 0, 10, 0), (0.125, 0, 2, 10, 0),
    (1e-17, 0, 20, 10, 0), (9999999999.996, 0, 2, 10, 0), (42.0, 0, 3, 10, WHOLE | TRIM),
    (1.5, 0, -1, -1, 0), (12345.0, 0, -1, -2, 0), (-INF, 0, 2, 10, 0),
    (3.14159, 1, 2, -8, FIELD), (1e20, 1, 2, 10, 0), (3.1, 1, 2, 8, TRIM | FIELD),
    (12345.0, 1, -1, -2, 0), (5.0, 1, 2, 10, WHOLE | TRIM),
    (0.1, 2, 0, 3, 0), (4.9406564584124654e-324, 2, 0, 3, 0), (-0.0, 2, 0, 3, WHOLE),
    (12345.678, 3, 2, 10, ALWAYS), (1e-300, 3, 2, 10, ALWAYS | TRIM),
    (999999.0, 3, 2, 10, ALWAYS | ENG), (2e305, 3, 2, 10, ALWAYS | ENG),
    (0.00012345, 3, 5, 10, ALWAYS | SIG | ENG), (12345.0, 3, 1, 10, ALWAYS | SIG | ENG),
    (999.96, 3, 3, 10, ALWAYS | SIG), (1.5e-7, 3, 10, 10, ENG),
    (4e9, 3, 2, 9, WHOLE), (12345.678, 3, 2, INT_MIN, 0), (9.9996, 3, 4, 10, SIG),
    (9999999.7, 3, 3, 7, SIG), (0.0009, 3, 3, 7, SIG | ENG),
    (1.0, 4, 2, 10, 0), (1.0, 7, 2, 10, 0xFFFFFFC0),
    # Hostile settings.
    (1e300, 1, INT_MAX, 10, 0), (1.0, 0, 351, 10, 0), (1.7976931348623157e308, 0, 308, 10, 0),
    (SNAN_PAYLOAD, 0, 2, 10, 0), (NEG_QNAN_PAYLOAD, 3, 2, 10, ALWAYS | ENG),
    (1.0, 3, INT_MIN, INT_MIN, SIG | ENG), (-1e-300, 3, 309, 352, SIG),
    # Negative zero where 10^places overflows: once "-0.000...".
    (-0.0, 0, 309, 10, 0), (-0.0, 3, INT_MAX, 10, 0),
]


def into_buffer(value, rep, precision, digits, flags, size=352, control=0):
    return (bytes([control]) + enc_size(size) + enc_double(value) + enc_int(rep)
            + enc_int(precision) + enc_int(digits) + struct.pack('<Q', flags))


def options(value, rep, precision, digits, flags, size=352, control=0):
    switches = ((0 if flags & TRIM else 1) | (2 if flags & ALWAYS else 0)
                | (4 if flags & ENG else 0) | (8 if flags & SIG else 0)
                | (16 if flags & FIELD else 0) | (32 if flags & WHOLE else 0))
    return (bytes([control]) + enc_size(size) + enc_double(value) + enc_int(rep)
            + enc_int(precision) + enc_int(digits) + bytes([switches]))


def format_seeds():
    seeds = {'into_buffer': {}, 'options': {}}
    for i, case in enumerate(FORMAT_CASES):
        seeds['into_buffer']['table-%02d' % i] = into_buffer(*case)
        seeds['options']['table-%02d' % i] = options(*case)
    for name, size, control in [('size-351', 351, 0), ('size-0', 0, 0), ('size-4096', 4096, 0),
                                ('null-buffer', 400, 1), ('size-negative', 0xFFFF, 2)]:
        seeds['into_buffer'][name] = into_buffer(12345.678, 0, 2, 10, 0, size, control)
        seeds['options'][name] = options(12345.678, 0, 2, 10, 0, size, control)
    seeds['options']['no-decimals'] = options(3.14159, 0, 2, 10, 0, control=4)
    seeds['options']['changing-host'] = options(3.14159, 0, 2, 10, 0, control=8) + bytes(range(64))
    return seeds


def text(t):
    """NamesFuzzer's text: a length byte (0xFF for null) and the bytes."""
    return b'\xff' if t is None else bytes([len(t)]) + t


PAGES = {0: 0, 932: 1, 936: 2, 949: 3, 950: 4}

# (page, HasPrefix, HasSuffix, ellipsis at start, counts, separators, name)
SPLIT_CASES = [
    (0, 1, 1, 0, 1, 1, b'.', b'.', b'System.Unit.Group.Item'),
    (0, 1, 1, 0, 2, 2, b'.', b'.', b'A.B.C.D'),
    (0, 1, 1, 1, 1, 1, b'.', b'.', b'A.B'),
    (0, 0, 1, 0, 1, 2, b'.', b'.', b'A.B.C'),
    (0, 1, 1, 0, 1, 1, b':.', b'.', b'Bus:Node.Msg.Sig'),
    (0, 1, 1, 0, -1, 0, b'', None, b'A.B'),
    (932, 1, 1, 0, 1, 1, b'\\', b'\\', b'A\\\x95\x5c\\B'),
    (932, 1, 1, 0, 1, 1, b'\x81\x45', b'.', b'Bus\x81\x45Node.Sig\x82'),
    (0, 0, 1, 0, 1, 1, b'.', b'.', b'x.' * 1100),
    (932, 1, 1, 0, 1, 1, b'.', b'.', b'a' * 1029 + b'\x82\xa0.x'),
]

# (page, flags, size, HasLevels, owner first, prefer alternative, name,
#  alternative, level 1, level 2, level 3, parent, owner, suffix)
EXTEND_CASES = [
    (0, 0x306, 200, 1, 0, 0, b'Speed', None, b'Net', b'Unit', b'Box', b'Group', None, None),
    (0, 0x306, 5, 1, 0, 0, b'Speed', None, b'Net', b'Unit', b'Box', b'Group', None, None),
    (0, 0x18, 200, 0, 1, 0, b'Speed', None, None, b'Unit', None, b'Group', b'Node1', None),
    (0, 0x40, 200, 0, 0, 0, b'Speed', None, None, None, None, None, b'Node1', b'[0]'),
    (0, 0x00, 200, 0, 0, 1, b'Speed', b'Velocity', None, None, None, None, None, None),
    (0, 0x40, 200, 1, 0, 0, None, None, None, None, None, None, None, None),
    (932, 0x306, 3, 1, 0, 0, b'Speed', None, b'ab\x82\xa0', None, None, None, None, None),
    (932, 0x306, 4, 1, 0, 0, b'Speed', None, b'ab\x82\xa0', None, None, None, None, None),
]


def names_seeds():
    seeds = {}
    for i, (page, hp, hs, at, pc, sc, ps, ss, name) in enumerate(SPLIT_CASES):
        seeds['split-%02d' % i] = (bytes([PAGES[page], hp | hs << 1 | at << 2]) + enc_int(pc)
                                   + enc_int(sc) + text(ps) + text(ss) + name)
    for i, (page, flags, size, levels, first, alt, *pieces) in enumerate(EXTEND_CASES):
        seeds['extend-%02d' % i] = (bytes([PAGES[page] | 8]) + struct.pack('<I', flags)
                                    + enc_size(size) + bytes([levels | first << 1 | alt << 2])
                                    + b''.join(text(p) for p in pieces))
    return seeds


# (page, in place, answers, counts, separators, width, measurer kind, pitch
#  or seed, average, size, name); answers: 1 enabled, 2 hide middle, 4 at
# start, 8 segments, 16 prefix, 32 suffix.
SHORTEN_CASES = [
    (0, 0, 0x31, 1, 1, b'.', b'.', 180, 0, 10, 10, 4000, b'System.Unit.Group.Item'),
    (0, 0, 0x35, 1, 1, b'.', b'.', 180, 0, 10, 10, 4000, b'System.Unit.Group.Item'),
    (0, 0, 0x39, 1, 1, b'.', b'.', 180, 0, 10, 10, 4000, b'System.Unit.Group.Item'),
    (0, 0, 0x3D, 1, 1, b'.', b'.', 200, 0, 10, 10, 4000, b'Net.Alpha.Beta.Gamma.Msg'),
    (0, 1, 0x33, 1, 1, b'/', b'/', 1000, 0, 10, 10, 0, b'A/B/C'),
    (0, 0, 0x31, 1, 1, b'.', b'.', 150, 0, 10, 10, 4, b'System.Unit.Group.Item'),
    (0, 0, 0x01, 1, 1, b'.', b'.', 100, 1, 7, 10, 4000, b'XXXXXiiiii'),
    (0, 0, 0x31, 1, 1, b'.', b'.', INT_MIN, 0, -10, 0, 4000, b'System.Unit.Group.Item'),
    (0, 0, 0x39, 1, 1, b'.', b'.', -5, 2, 10, 10, 4000, b'System.Unit.Group.Item'),
    (0, 0, 0x33, 1, 1, b'.', b'.', 100, 3, 10, 10, 4000, b'System.Unit.Group.Item'),
    (932, 0, 0x31, 1, 1, b'.', b'.', 120, 0, 10, 10, 4000, b'Pre.' + b'\x82\xa0' * 5 + b'.Suf'),
    (932, 0, 0x35, 1, 1, b'.', b'.', 120, 0, 10, 10, 4000, b'Pre.' + b'\x82\xa0' * 5 + b'.Suf'),
    (932, 1, 0x33, 1, 1, b'\x81.', b'.', 1000, 0, 10, 10, 0, b'A\x81.B.C'),
    (0, 0, 0x39, 1, 1, b'.', b'.', 200, 0, 10, 10, 4000, b'Head.' + b'seg.' * 700 + b'Tail'),
]


def shorten_seeds():
    seeds = {}
    for i, (page, in_place, answers, pc, sc, ps, ss, width, kind, value, average, size,
            name) in enumerate(SHORTEN_CASES):
        seeds['shorten-%02d' % i] = (bytes([PAGES[page] | in_place << 3, answers]) + enc_int(pc)
                                     + enc_int(sc) + text(ps) + text(ss) + enc_int(width)
                                     + bytes([kind]) + enc_int(value) + enc_int(average)
                                     + enc_size(size) + name)
    return seeds


def main():
    all_seeds = format_seeds()
    all_seeds['names'] = names_seeds()
    all_seeds['shorten'] = shorten_seeds()
    for target, files in all_seeds.items():
        folder = os.path.join(HERE, 'corpus', target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
        print('%s: %d seeds' % (target, len(files)), file=sys.stderr)


if __name__ == '__main__':
    main()
