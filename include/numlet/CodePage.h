/*
 * Code page of name texts.
 *
 * Name texts are 8-bit and NUL-terminated. The selected code page, one for
 * the whole process, says what a character is:
 *
 *   0      single-byte: every byte (selected at load; Windows: see below)
 *   932    a byte, or a lead byte 0x81-0x9F or 0xE0-0xFC and one trail byte
 *   936    a byte, or a lead byte 0x81-0xFE and one trail byte
 *   949    a byte, or a lead byte 0x81-0xFE and one trail byte
 *   950    a byte, or a lead byte 0x81-0xFE and one trail byte
 *   65001  UTF-8: one well-formed sequence of 1 to 4 bytes, or one byte
 *
 * In the double-byte pages a lead byte directly before the terminator has
 * no trail byte: it ends the text, and copies drop it.
 *
 * UTF-8: a well-formed sequence is one of Unicode's table of well-formed
 * byte sequences, so no overlong form (C0, C1, E0 80..9F, F0 80..8F), no
 * surrogate (ED A0..BF) and nothing above U+10FFFF (F4 90..BF, F5..FF).
 * Every byte that does not begin a well-formed sequence is a character of
 * one byte on its own, a sequence cut short by the terminator included. No
 * text is malformed in this page: nothing is dropped, and no operation
 * reads past a terminator. A character is never split by a cut, and a
 * separator is a whole sequence: a byte inside a sequence never matches
 * one.
 *
 * On Windows the selection is the run-time's multibyte code page (_getmbcp),
 * shared with the host: SetMultibyteCodePage selects it with _setmbcp, and
 * a page the host selects itself is seen here too (one this library does
 * not know reads as 0). It starts as the run-time's page at load, which is
 * the system's ANSI code page. The run-time is msvcrt.dll, the one
 * Numlet.dll links: a host on another run-time (ucrtbase.dll, or one linked
 * statically) has a page of its own, which its _setmbcp changes and the
 * library never sees; such a host selects the page with
 * SetMultibyteCodePage.
 *
 * UTF-8 on Windows: SetMultibyteCodePage(65001) asks _setmbcp for it, and
 * where the run-time refuses 65001 the library keeps UTF-8 as its own
 * selection and walks the text itself, leaving the run-time's page as it
 * was. GetMultibyteCodePage then reports 65001. That selection lasts while
 * the run-time's page stays the one it found: once the host's own _setmbcp
 * changes the run-time's page, the library follows the run-time's page
 * again, as for every other page (a _setmbcp that leaves the run-time's
 * page unchanged is not seen). Selecting another page with
 * SetMultibyteCodePage ends it too. Widths of UTF-8 text are measured with
 * the wide-character GDI calls after conversion from UTF-8, each byte that
 * begins no well-formed sequence as U+FFFD (as numlet/FontMeasurer.h
 * measures it).
 *
 * The selection may be read and changed while other threads run name
 * functions. A name function reads the selection once and splits, cuts and
 * copies under that page throughout (a measurer reads its own page); it
 * never reads or writes outside its texts and buffers.
 *
 * This header compiles as C++11.
 */
#ifndef NUMLET_CODEPAGE_H
#define NUMLET_CODEPAGE_H

#include "numlet/Export.h"

/** The single-byte code page. */
#define NUMLET_CODE_PAGE_SINGLE_BYTE 0

/** UTF-8. */
#define NUMLET_CODE_PAGE_UTF8 65001

/** Result of SetMultibyteCodePage for a code page the library does not
    know. */
#define NUMLET_CODE_PAGE_ERROR (-1)

/**
 * Selects the code page of name texts: 0, 932, 936, 949, 950 or 65001.
 * Returns 0, or NUMLET_CODE_PAGE_ERROR for any other number, and then the
 * selection stays as it was.
 *
 *   SetMultibyteCodePage(932) -> 0, GetMultibyteCodePage() -> 932
 *   SetMultibyteCodePage(1) -> -1, GetMultibyteCodePage() -> 932
 *   SetMultibyteCodePage(NUMLET_CODE_PAGE_UTF8) -> 0, GetMultibyteCodePage() -> 65001
 */
NUMLET_API int SetMultibyteCodePage(int codePage);

/** The selected code page: 0, 932, 936, 949, 950 or 65001. */
NUMLET_API int GetMultibyteCodePage();

#endif
