/*
 * Code page of name texts.
 *
 * Name texts are 8-bit and NUL-terminated; a character is one byte, or a
 * lead byte followed by one trail byte. Which bytes lead is set by the
 * selected code page, one for the whole process:
 *
 *   0     single-byte: no lead bytes (selected at load; Windows: see below)
 *   932   lead bytes 0x81-0x9F and 0xE0-0xFC
 *   936   lead bytes 0x81-0xFE
 *   949   lead bytes 0x81-0xFE
 *   950   lead bytes 0x81-0xFE
 *
 * On Windows the selection is the run-time's multibyte code page (_getmbcp),
 * shared with the host: SetMultibyteCodePage selects it with _setmbcp, and
 * a page the host selects itself is seen here too (one this library does
 * not know reads as 0). It starts as the run-time's page at load, which is
 * the system's ANSI code page.
 *
 * The selection may be read and changed while other threads run name
 * functions. A name function that runs while the selection changes may read
 * part of its text under either page, but it never reads or writes outside
 * its texts and buffers.
 *
 * This header compiles as C++11.
 */
#ifndef NUMLET_CODEPAGE_H
#define NUMLET_CODEPAGE_H

#include "numlet/Export.h"

/** The single-byte code page. */
#define NUMLET_CODE_PAGE_SINGLE_BYTE 0

/** Result of SetMultibyteCodePage for a code page the library does not
    know. */
#define NUMLET_CODE_PAGE_ERROR (-1)

/**
 * Selects the code page of name texts: 0, 932, 936, 949 or 950. Returns 0,
 * or NUMLET_CODE_PAGE_ERROR for any other number, and then the selection
 * stays as it was.
 *
 *   SetMultibyteCodePage(932) -> 0, GetMultibyteCodePage() -> 932
 *   SetMultibyteCodePage(1) -> -1, GetMultibyteCodePage() -> 932
 */
NUMLET_API int SetMultibyteCodePage(int codePage);

/** The selected code page: 0, 932, 936, 949 or 950. */
NUMLET_API int GetMultibyteCodePage();

#endif
