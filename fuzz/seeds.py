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


SJIS = b'\x82\xa0'  # one double-byte character of code page 932
PAGES = {0: 0, 932: 1, 950: 2, 65001: 3}
AUML, ELLIPSIS, EMOJI, MIDDOT = (c.encode('utf-8') for c in ('\u00e4', '\u2026', '\U0001F600',
                                                               '\u00b7'))
ILL_FORMED = b'\x80\xc0\xae\xed\xa0\x80\xf5\xf4\x90\x80\x80'


def bounded_text(op, budget, texts, page=932, count=0, separators=b'', from_end=False):
    control = PAGES[page] | (op << 2) | (0x20 if from_end else 0)
    return (bytes([control]) + enc_size(budget) + enc_int(count) + bytes([len(separators)])
            + separators + b'\xff\x00'.join(texts))


def bounded_text_seeds():
    seeds = {}
    for budget in (0, 3, 4, 5, 6):
        seeds['copy-%d' % budget] = bounded_text(0, budget, [b'AB' + SJIS + b'C'])
    seeds['copy-lone-lead'] = bounded_text(1, 0, [b'AB\x82'])
    seeds['copy-single-byte'] = bounded_text(1, 0, [bytes(range(1, 256))], page=0)
    seeds['append-3'] = bounded_text(2, 3, [SJIS + b'X', b'AB'])
    seeds['append-4'] = bounded_text(2, 4, [SJIS + b'X', b'AB'])
    seeds['append-over'] = bounded_text(2, 3, [b'X', b'ABCDEF'])
    seeds['budgeted-5'] = bounded_text(3, 5, [b'Net', b'.Unit', b'x'], page=0)
    seeds['budgeted-dbcs'] = bounded_text(3, 3, [b'ab' + SJIS, b'.', b'Unit'])
    for n, from_end in ((1, False), (1, True), (2, True), (3, False), (0, False)):
        seeds['find-%d%s' % (n, '-end' if from_end else '')] = bounded_text(
            4, 0, [b'a.b.c'], page=0, count=n, separators=b'.', from_end=from_end)
    seeds['find-dbcs-separator'] = bounded_text(4, 0, [b'a' + SJIS + b'b.c' + SJIS], count=2,
                                                separators=SJIS + b'.')
    seeds['find-1031'] = bounded_text(4, 0, [b'.' * 1031], page=0, count=1, separators=b'.',
                                      from_end=True)
    for budget in (2, 3, 4, 5, 6):
        seeds['utf8-copy-%d' % budget] = bounded_text(0, budget, [b'A' + EMOJI + b'C'], page=65001)
    seeds['utf8-copy-ill-formed'] = bounded_text(1, 0, [ILL_FORMED + b'ab\xe2\x80'], page=65001)
    seeds['utf8-append'] = bounded_text(2, 4, [ELLIPSIS + b'X', b'A'], page=65001)
    seeds['utf8-budgeted'] = bounded_text(3, 4, [b'ab' + ELLIPSIS, MIDDOT, b'Unit'], page=65001)
    seeds['utf8-find-separator'] = bounded_text(4, 0, [b'a' + MIDDOT + b'b\xb7c' + ELLIPSIS], count=2,
                                                separators=MIDDOT + ELLIPSIS, page=65001)
    return seeds


ENABLED, HIDE, AT_START, SEGMENTS, PREFIX, SUFFIX, NULL_SETS = 1, 2, 4, 8, 16, 32, 128
DEFAULT_SWITCHES = ENABLED | PREFIX | SUFFIX


def name_options(switches=DEFAULT_SWITCHES, prefix_count=1, suffix_count=1,
                 prefix_sep=b'.', suffix_sep=b'.'):
    return (bytes([switches]) + enc_int(prefix_count) + enc_int(suffix_count)
            + bytes([len(prefix_sep)]) + prefix_sep + bytes([len(suffix_sep)]) + suffix_sep)


def split(name, page=0, keep_after_nul=False, **options):
    return bytes([PAGES[page] | (4 if keep_after_nul else 0)]) + name_options(**options) + name


def split_seeds():
    seeds = {
        'system': split(b'System.Unit.Group.Item'),
        'counts-2': split(b'A.B.C.D', prefix_count=2, suffix_count=2),
        'prefix-count-3': split(b'A.B', prefix_count=3),
        'suffix-first': split(b'A.B', switches=DEFAULT_SWITCHES | AT_START),
        'prefix-count-0': split(b'A.B.C', prefix_count=0),
        'no-prefix': split(b'A.B.C', switches=ENABLED | SUFFIX, suffix_count=2),
        'separator-sets': split(b'Bus:Node.Msg.Sig', prefix_sep=b':.'),
        'no-separator': split(b'LongName'),
        'dbcs-separator': split(b'Bus\x81\x45Node.Sig', page=932, prefix_sep=b'\x81\x45'),
        'trail-is-separator': split(b'A\\\x95\x5c\\B', page=932, prefix_sep=b'\\',
                                    suffix_sep=b'\\'),
        'lone-lead': split(b'A.B.\x82', page=932),
        'nul-inside': split(b'A.B\x00C.D', keep_after_nul=True),
        'every-byte': split(bytes(range(1, 256)), page=932),
        'long-1031': split(b'A.' + b'x' * 1027 + b'.B'),
        'separators-1100': split(b'x.' * 1100, switches=ENABLED | SUFFIX),
        'counts-extreme': split(b'a.b.c', prefix_count=INT_MIN, suffix_count=INT_MAX),
        'null-separators': split(b'A.B', switches=DEFAULT_SWITCHES | NULL_SETS),
        'dbcs-across-prefix-area': split(b'a' * 1029 + SJIS + b'.x', page=932),
        'utf8': split('Gr\u00fc\u00dfe.Stra\u00dfe.\u00c4'.encode('utf-8'), page=65001),
        'utf8-separators': split(b'Bus' + MIDDOT + b'Node' + ELLIPSIS + b'Sig', page=65001,
                                 prefix_sep=MIDDOT, suffix_sep=ELLIPSIS),
        'utf8-ill-formed': split(b'A.' + ILL_FORMED + b'.B\xe2\x80', page=65001),
        'utf8-across-prefix-area': split(b'a' * 1028 + EMOJI + b'.x', page=65001),
        'utf8-every-byte': split(bytes(range(1, 256)), page=65001),
    }
    return seeds


def shorten(name, width, size=4096, page=0, average=10, widths=(10, 10, 10, 10), failures=0,
            no_flag=False, **options):
    control = PAGES[page] | (8 if no_flag else 0)
    return (bytes([control]) + name_options(**options) + bytes([failures]) + enc_int(average)
            + b''.join(enc_int(w) for w in widths) + enc_int(width) + enc_size(size) + name)


def shorten_seeds():
    sys_name = b'System.Unit.Group.Item'
    net = b'Net.Alpha.Beta.Gamma.Msg'
    seeds = {}
    for width in (250, 220, 180, 150, 50):
        seeds['system-%d' % width] = shorten(sys_name, width)
    seeds['system-start'] = shorten(sys_name, 180, switches=DEFAULT_SWITCHES | AT_START)
    seeds['system-segments'] = shorten(sys_name, 180, switches=DEFAULT_SWITCHES | SEGMENTS)
    seeds['system-size-4'] = shorten(sys_name, 150, size=4)
    seeds['system-disabled'] = shorten(sys_name, 150, size=6, switches=PREFIX | SUFFIX)
    for tag, extra in (('end', 0), ('start', AT_START), ('segments-end', SEGMENTS),
                       ('segments-start', SEGMENTS | AT_START), ('hide', HIDE)):
        seeds['net-' + tag] = shorten(net, 200, switches=DEFAULT_SWITCHES | extra)
    seeds['no-parts'] = shorten(b'ABCDEFGHIJ', 60, switches=ENABLED)
    # 'X' (0x58 % 4 = 0) 20 pixels, 'i' (0x69 % 4 = 1) 5, others 10.
    seeds['proportional'] = shorten(b'XXXXXiiiii', 100, widths=(20, 5, 10, 10), switches=ENABLED)
    seeds['proportional-start'] = shorten(b'iiiiiXXXXX', 100, widths=(20, 5, 10, 10),
                                          switches=ENABLED | AT_START)
    seeds['hide-fits'] = shorten(b'A.B.C', 1000, switches=DEFAULT_SWITCHES | HIDE)
    seeds['slash'] = shorten(b'A/B/C', 1000, switches=DEFAULT_SWITCHES | HIDE,
                             prefix_sep=b'/', suffix_sep=b'/')
    seeds['no-separator'] = shorten(b'LongName', 30)
    seeds['average-0'] = shorten(sys_name, 150, average=0, switches=DEFAULT_SWITCHES | HIDE)
    seeds['measure-fails'] = shorten(sys_name, 150, failures=3)
    seeds['hostile-widths'] = shorten(sys_name, INT_MIN, average=INT_MIN,
                                      widths=(INT_MAX, INT_MIN, -1, 0))
    seeds['dbcs'] = shorten(b'Sys.' + SJIS * 8 + b'.' + SJIS + b'.End', 60, page=932)
    seeds['dbcs-start'] = shorten(b'Sys.' + SJIS * 8 + b'.' + SJIS + b'.End', 60, page=932,
                                  switches=DEFAULT_SWITCHES | AT_START, no_flag=True)
    seeds['lone-lead'] = shorten(b'Sys.Unit.Group\x82', 60, page=932)
    seeds['null-separators'] = shorten(sys_name, 180, switches=DEFAULT_SWITCHES | SEGMENTS | NULL_SETS)
    seeds['long-1031'] = shorten(b'A.' + b'x' * 1027 + b'.B', 100)
    utf8_name = b'Sys.' + AUML * 3 + ELLIPSIS * 3 + EMOJI * 3 + b'.End'
    seeds['utf8'] = shorten(utf8_name, 100, page=65001)
    seeds['utf8-start'] = shorten(utf8_name, 100, page=65001, switches=DEFAULT_SWITCHES | AT_START)
    seeds['utf8-segments'] = shorten(b'A' + MIDDOT + b'BB' + MIDDOT + b'CC' + MIDDOT + b'D', 60,
                                     page=65001, switches=DEFAULT_SWITCHES | SEGMENTS,
                                     prefix_sep=MIDDOT, suffix_sep=MIDDOT)
    seeds['utf8-size-9'] = shorten(b'A/BC/' + EMOJI, 1000, size=9, page=65001,
                                   switches=DEFAULT_SWITCHES | HIDE, prefix_sep=b'/', suffix_sep=b'/')
    seeds['utf8-ill-formed'] = shorten(b'Pre.' + ILL_FORMED + b'.Suf\xc3', 60, page=65001)
    return seeds


LEVELS, OWNER_FIRST, PREFER_ALT = 4, 8, 16


def extended(pieces, flags=0, size=4096, page=0, control=0, nulls=0, params=(0, 0)):
    """pieces: name, level 2, parent, level 1, level 3, alternative, owner,
    suffix."""
    pieces = list(pieces) + [b''] * (8 - len(pieces))
    return (bytes([PAGES[page] | control, nulls]) + enc_int(flags) + enc_int(params[0])
            + enc_int(params[1]) + enc_size(size) + b'\xff\x00'.join(pieces))


def extended_seeds():
    levels = [b'Speed', b'Unit', b'Group', b'Net', b'Box']
    owned = [b'Speed', b'Unit', b'Group', b'', b'', b'Velocity', b'Node1', b'']
    return {
        'levels': extended(levels, 0x306, control=LEVELS),
        'levels-empty-level2': extended([b'Speed', b'', b'Group', b'Net', b'Box'], 0x306, control=LEVELS),
        'levels-size-5': extended(levels, 0x306, size=5, control=LEVELS),
        'owner': extended(owned),
        'owner-first': extended(owned, control=OWNER_FIRST),
        'owner-parts': extended(owned, 0x18),
        'owner-email': extended([b'user', b'', b'', b'', b'', b'', b'example.com'], control=OWNER_FIRST),
        'owner-level-flags': extended(owned, 0x306),
        'levels-owner-flags': extended(levels + [b'', b'Node1'], 0x18, control=LEVELS),
        'quote-suffix': extended(owned[:7] + [b'[0]'], 0x40, params=(INT_MIN, -1)),
        'alternative': extended(owned, control=PREFER_ALT),
        'no-alternative': extended(owned, 0x80, control=PREFER_ALT),
        'null-name-quoted': extended([], 0x40, nulls=0xFF),
        'empty': extended([]),
        'dbcs-size-3': extended([b'Speed', b'', b'', b'ab' + SJIS], 0x306, size=3, page=932, control=LEVELS),
        'dbcs-size-4': extended([b'Speed', b'', b'', b'ab' + SJIS], 0x306, size=4, page=932, control=LEVELS),
        'size-0': extended(levels, 0x306, size=0, control=LEVELS),
        'lone-lead-piece': extended([b'Speed', b'', b'\x82', b'Net'], 0x306, page=932, control=LEVELS),
        'every-byte': extended([bytes(range(1, 255))] * 8, -1, page=932, control=LEVELS),
        'utf8-size-3': extended([b'Speed', b'', b'', b'ab' + AUML], 0x306, size=3, page=65001,
                                control=LEVELS),
        'utf8-size-5': extended([b'Speed', b'', b'', b'ab' + EMOJI], 0x306, size=5, page=65001,
                                control=LEVELS),
        'utf8-truncated-owner': extended([b'Speed', b'', b'', b'', b'', b'', b'N\xe2\x80'],
                                         page=65001),
        'utf8-every-byte': extended([bytes(range(1, 255))] * 8, -1, page=65001, control=LEVELS),
    }


CALL_PAGES = [0, 1252, 932, 936, 949, 950, 65001, 437, -1]
SELECTED_PAGES = [0, 932, 936, 949, 950, 65001]


def capi(function, call_page, selected, fields):
    return bytes([function, CALL_PAGES.index(call_page), SELECTED_PAGES.index(selected)]) + fields


def capi_name_options(switches=0x31, prefix_count=1, suffix_count=1, prefix=b'.', suffix=b'.'):
    return (bytes([switches]) + enc_int(prefix_count) + enc_int(suffix_count) +
            bytes([len(prefix)]) + prefix + bytes([len(suffix)]) + suffix)


def capi_format_many(values, rep=0, precision=2, digits=10, switches=0, no_decimals=0,
                     text_size=352, block_size=4096, control=0):
    return (capi(0, 0, 0, enc_int(rep) + enc_int(precision) + enc_int(digits) +
                 bytes([switches, no_decimals]) + enc_int(text_size) + bytes([len(values)]) +
                 struct.pack('<H', block_size) + bytes([control]) +
                 b''.join(enc_double(v) for v in values)))


def capi_shorten(name, width, call_page=0, selected=0, in_place=False, fixed=1, per_byte=10,
                 average=10, failures=0, size=200, **options):
    return capi(3 if in_place else 2, call_page, selected,
                capi_name_options(**options) + bytes([fixed]) + enc_int(per_byte) +
                enc_int(average) + bytes([failures]) + enc_int(width) +
                struct.pack('<H', size) + name)


def capi_extend(pieces, flags=-1, call_page=0, selected=0, switches=4, nulls=0, size=200):
    return capi(4, call_page, selected,
                bytes([switches, nulls]) + enc_int(flags) + struct.pack('<H', size) +
                b''.join(bytes([len(p)]) + p for p in pieces))


def capi_seeds():
    utf8 = 'Wärme.Ωμέγα…Данные.Item'.encode()
    return {
        'many-decimal': capi_format_many([0.125, -2.5, 1e300, NAN, -INF]),
        'many-small-block': capi_format_many([0.125, -2.5, 3.5], block_size=7),
        'many-significant': capi_format_many([12345.678, 0.1], rep=2, digits=3, switches=2),
        'many-text-size-351': capi_format_many([1.0], text_size=351),
        'many-null-values': capi_format_many([1.0, 2.0], control=4),
        'many-long-texts': capi_format_many([1.0, -1.0], rep=1, precision=400, text_size=400,
                                            block_size=900),
        'split-utf8-under-932': capi(1, 65001, 932, capi_name_options() + utf8),
        'split-932-under-utf8': capi(1, 932, 65001,
                                     capi_name_options() + b'\x82\xa0.\x82\xa0\x82\xa0.x'),
        'split-unknown-page': capi(1, 437, 0, capi_name_options() + b'A.B'),
        'split-selection': capi(1, 0, 950, capi_name_options() + b'\xa4\x40.\xa4.x'),
        'shorten-utf8-pitch': capi_shorten(utf8, 120, 65001, 0),
        'shorten-1252-under-utf8': capi_shorten(utf8, 120, 1252, 65001),
        'shorten-failing-measurer': capi_shorten(b'System.Unit.Group.Item', 150, fixed=0,
                                                 failures=0x85),
        'shorten-negative-width': capi_shorten(b'System.Unit.Group.Item', INT_MIN, fixed=0,
                                               per_byte=-7, average=INT_MIN),
        'shorten-huge-widths': capi_shorten(b'System.Unit.Group.Item', INT_MAX, fixed=0,
                                            per_byte=INT_MAX, average=INT_MAX),
        'shorten-in-place-932': capi_shorten('システム.ユニット.グループ.X'.encode('cp932'), 70, 932,
                                             65001, in_place=True, switches=0x39),
        'shorten-unknown-page': capi_shorten(b'A.B', 10, -1, 0),
        'extend-utf8-budget': capi_extend([b'Gr\xc3\xb6\xc3\x9fe', b'Net', b'', b'', b'Group',
                                           b'', b'', b'[3]'], call_page=65001, selected=932,
                                          size=9),
        'extend-owner': capi_extend([b'Speed', b'', b'Unit', b'', b'Group', b'Velocity',
                                     b'Node1', b''], flags=0x18, switches=3),
        'extend-unknown-page': capi_extend([b'Speed'] * 8, call_page=437),
    }


def main():
    all_seeds = format_seeds()
    all_seeds['bounded_text'] = bounded_text_seeds()
    all_seeds['split'] = split_seeds()
    all_seeds['shorten'] = shorten_seeds()
    all_seeds['extended'] = extended_seeds()
    all_seeds['capi'] = capi_seeds()
    for target, files in all_seeds.items():
        folder = os.path.join(HERE, 'corpus', target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
        print('%s: %d seeds' % (target, len(files)), file=sys.stderr)


if __name__ == '__main__':
    main()
