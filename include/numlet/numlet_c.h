/*
 * Numlet for C and any language with a C foreign-function interface.
 *
 * Every function here has C linkage and is a thin layer over the C++
 * exports of Numlet.h: the same settings give the same bytes. Settings and
 * names travel in plain structs instead of host interfaces. No C++
 * exception leaves a function of this header: a failed allocation comes
 * back as the error result each function names.
 *
 * Numeric texts are ASCII. Name texts are in the code page a call names
 * in its struct's `code_page` field, or in the selected code page
 * (numlet_set_code_page) when that field is 0. All texts are
 * NUL-terminated. Flags and switches of type int count as set when they
 * are not 0, so a zero-initialised struct sets no switch.
 *
 * Everything is in libnumlet (Numlet.dll on Windows) but the font measurer
 * functions at the end, which are in libnumlet_measure.
 *
 * This header compiles as C99 and as C++11.
 *
 *   char text[NUMLET_MIN_BUFFER_SIZE];
 *   numlet_format(0.125, NUMLET_REP_DECIMAL_PLACES, 2, 0, 0, text, sizeof text);
 *                                                         -> " 0.13"
 */
#ifndef NUMLET_NUMLET_C_H
#define NUMLET_NUMLET_C_H

#include <stddef.h>

#include "numlet/Buffer.h"
#include "numlet/Export.h"

/* On Windows the measuring functions take a GDI device context: HDC,
   declared without <windows.h> (numlet/TextMeasurer.h). */
#if defined(_WIN32)
#include "numlet/TextMeasurer.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------ */
/* Numeric formatting                                                       */
/* ------------------------------------------------------------------------ */

/* NUMLET_MIN_BUFFER_SIZE (352) and NUMLET_BUFFER_ERROR, the result of
   numlet_format and numlet_format_with for a missing or too small buffer
   or missing settings: numlet/Buffer.h. */

/* Representations (the `representation` argument); any other number gives
   the empty text. */
#define NUMLET_REP_DECIMAL_PLACES 0
#define NUMLET_REP_FIXED_POINT 1
#define NUMLET_REP_SIGNIFICANT_DIGITS 2
#define NUMLET_REP_SCIENTIFIC 3

/* Bits of the `flags` argument of numlet_format; other bits are ignored. */
#define NUMLET_TRIM_ZEROS 0x01ul
#define NUMLET_WHOLE_NUMBER 0x02ul
#define NUMLET_FIELD_WIDTH 0x04ul
#define NUMLET_ALWAYS_EXPONENT 0x08ul
#define NUMLET_SIGNIFICANT 0x10ul
#define NUMLET_ENGINEERING 0x20ul

/**
 * Formats `value` into `buffer` (`size` bytes, at least 352) and returns
 * the text's length: exactly fNumletIntoBuffer, with the representation,
 * precision, digits and flags described there.
 *
 *   numlet_format(3.14159, NUMLET_REP_FIXED_POINT, 2, 8, NUMLET_FIELD_WIDTH,
 *                 text, sizeof text)                      -> "    3.14"
 */
NUMLET_API unsigned int numlet_format(double value, int representation,
                                      int precision, int digits,
                                      unsigned long flags, char* buffer,
                                      int size);

/** The nine settings of a format, one field per getter of
    INumericValueFormatOptions. */
struct numlet_format_settings {
    int representation;         /**< NUMLET_REP_... */
    int precision;              /**< decimals; negative: use `digits` */
    int digits;                 /**< the digits setting */
    int trim_zeros;             /**< removes trailing zeros */
    int always_exponent;        /**< representation 3: always an exponent */
    int engineering;            /**< representation 3: exponent of 3 */
    int significant_digits;     /**< representation 3: precision counts
                                     significant digits */
    int field_width;            /**< representation 1: align in `digits` */
    int whole_number;           /**< whole numbers written directly */
};

/**
 * Formats `value` under `settings` into `buffer` (`size` bytes, at least
 * 352): exactly fNumletNewIntoBuffer for a host whose getters return the
 * fields of `settings`. Representation 2 uses `digits` significant digits
 * (15 when negative; 0 gives the empty text). Returns the text's length,
 * or NUMLET_BUFFER_ERROR (null `settings` or `buffer`, `size` < 352). It
 * allocates nothing and cannot fail otherwise.
 *
 *   settings {NUMLET_REP_SIGNIFICANT_DIGITS, 0, 3}, 12345.678 -> "12300"
 */
NUMLET_API unsigned int numlet_format_with(
    const struct numlet_format_settings* settings, double value, char* buffer,
    int size, int no_decimals);

/* Results of numlet_format_many. */
#define NUMLET_OK 0
#define NUMLET_ERROR_ARGUMENT (-1) /**< a null pointer, or text_size < 352 */
#define NUMLET_ERROR_SPACE (-2)    /**< the block is too small */
#define NUMLET_ERROR_MEMORY (-3)   /**< memory ran out */

/**
 * Formats `count` values under one `settings` into one caller block of
 * `block_size` bytes: text i is what numlet_format_with gives for values[i]
 * with a buffer of `text_size` bytes, and it starts at block + offsets[i]
 * and ends in a terminator. The texts follow each other without gaps, so
 * the block up to `*needed` bytes holds them all.
 *
 * Returns NUMLET_OK with `*needed` the bytes used. When the block is too
 * small, returns NUMLET_ERROR_SPACE with `*needed` the size that holds all
 * texts; the block then holds the texts before the first one that does not
 * fit (only their offsets are set), and nothing is ever written at
 * block + block_size or beyond.
 * NUMLET_ERROR_ARGUMENT: null `settings`, null `values` or `block` with a
 * non-zero count (a block of 0 bytes may be null), or `text_size` < 352;
 * nothing is written then. NUMLET_ERROR_MEMORY: memory ran out; `*needed`
 * is not set. `offsets` (count entries) and `needed` may be null.
 *
 *   values {0.125, -2.5}, precision 2 -> block " 0.13\0-2.50\0",
 *                                        offsets {0, 6}, needed 12
 */
NUMLET_API int numlet_format_many(
    const struct numlet_format_settings* settings, const double* values,
    size_t count, int no_decimals, int text_size, char* block,
    size_t block_size, size_t* offsets, size_t* needed);

/* ------------------------------------------------------------------------ */
/* Object names                                                             */
/* ------------------------------------------------------------------------ */

/*
 * The code page of one call: the `code_page` field of numlet_name_options
 * (split, both shortenings) and of numlet_object (extend).
 *
 *   0      the page selected when the call starts (numlet_set_code_page),
 *          read once: every step of the call uses that page
 *   1252   single-byte (the selection's page 0)
 *   932, 936, 949, 950   the double-byte pages
 *   65001  UTF-8
 *
 * A call that names its page neither reads nor changes the selection, so
 * another thread selecting a page meanwhile does not affect it. Any other
 * number is an unknown page: numlet_split writes the empty text into each
 * part it is given, numlet_shorten writes the empty text into `out` and
 * returns null, numlet_shorten_in_place returns null and leaves the name as
 * it was, numlet_extend writes the empty text and returns null.
 * The fixed-pitch measurer counts the characters of the call's page.
 */

/** Splitting and shortening settings, one field per getter of
    IShortenNameOptions. */
struct numlet_name_options {
    int shortening_enabled;        /**< 0 leaves names unshortened */
    int always_hide_middle;        /**< the whole middle becomes "..." */
    int ellipsis_at_start;         /**< suffix first, cut at the start */
    int by_segments;               /**< cut whole segments */
    int has_prefix;                /**< split a prefix off */
    int has_suffix;                /**< split a suffix off */
    int prefix_count;              /**< N-th prefix separator from the start */
    int suffix_count;              /**< N-th suffix separator from the end */
    const char* prefix_separators; /**< each character a separator; null:
                                        none */
    const char* suffix_separators; /**< the same for the suffix */
    int code_page;                 /**< the call's code page; 0: the
                                        selection (see above) */
};

/**
 * Splits `name` into `prefix`, `middle` and `suffix`: exactly
 * SplitObjectName, with its sizes (`middle` holds strlen(name) + 1 bytes,
 * `prefix` and `suffix` as much, but at most 1031 bytes are written to
 * either). A null `options` or part writes nothing.
 *
 *   "System.Unit.Group.Item", "." both sides, counts 1
 *     -> "System." | "Unit.Group" | ".Item"
 */
NUMLET_API void numlet_split(const struct numlet_name_options* options,
                             const char* name, char* prefix, char* middle,
                             char* suffix);

#if !defined(_WIN32)

/**
 * A text measurer: two functions and the context they receive. Each stores
 * a width and returns non-zero, or returns 0 when it cannot measure; a
 * failure, and a null function, counts as 0 pixels as for ITextMeasurer.
 * The functions are only called during the call that receives the
 * measurer, on its thread.
 */
struct numlet_measurer {
    /** The width of the first `byte_count` bytes of `text` (no terminator
        needed; `byte_count` is never negative). */
    int (*measure_text)(void* context, const char* text, int byte_count,
                        int* width);
    /** The font's average character width. */
    int (*average_char_width)(void* context, int* width);
    void* context;
};

/** The measurer of FixedPitchMeasurer: every character (a double-byte one
    or a UTF-8 sequence included) is `*char_width` pixels wide, read at each
    measurement. Characters are those of the code page of the numlet_shorten
    call that measures (its `code_page`, or the selection when that is 0);
    called directly, those of the selected page. `char_width` must stay
    valid while the measurer is used; a null one makes every measurement
    fail. */
NUMLET_API struct numlet_measurer numlet_fixed_pitch_measurer(
    const int* char_width);

/**
 * Fits `name` into `width` pixels measured by `measurer`: exactly
 * BuildShortenedObjectName into `out` (at most `size` bytes of text and a
 * terminator, so `out` holds size + 1 bytes). Returns `out`; `*shortened`
 * (when not null) tells whether the middle was shortened. A null `measurer`
 * measures everything as 0 pixels. A null `out` or `options`, or memory
 * running out, gives null (with `out` holding the empty text when there is
 * one).
 *
 *   int ten = 10; struct numlet_measurer m = numlet_fixed_pitch_measurer(&ten);
 *   "System.Unit.Group.Item", width 180 -> "System.Uni...Item"
 */
NUMLET_API const char* numlet_shorten(
    const struct numlet_name_options* options, const char* name,
    const struct numlet_measurer* measurer, int width, char* out,
    unsigned size, int* shortened);

/** As numlet_shorten, shortening `name` in place; the text never grows. A
    null `name` or `options`, or memory running out, gives null and leaves
    the name as it was. */
NUMLET_API const char* numlet_shorten_in_place(
    const struct numlet_name_options* options, char* name,
    const struct numlet_measurer* measurer, int width, int* shortened);

#else

/** As above, measured with GDI on the caller's device context `hdc`, as
    BuildShortenedObjectName measures on Windows. */
NUMLET_API const char* numlet_shorten(
    const struct numlet_name_options* options, const char* name, HDC hdc,
    int width, char* out, unsigned size, int* shortened);

NUMLET_API const char* numlet_shorten_in_place(
    const struct numlet_name_options* options, char* name, HDC hdc,
    int width, int* shortened);

#endif

/** Bits of the `flags` argument of numlet_extend (those of
    BuildExtendedObjectName). */
#define NUMLET_XN_LEVEL1 0x02
#define NUMLET_XN_LEVEL3 0x04
#define NUMLET_XN_PARENT 0x08
#define NUMLET_XN_LEVEL2 0x10
#define NUMLET_XN_QUOTE 0x40
#define NUMLET_XN_NO_ALTERNATIVE 0x80
#define NUMLET_XN_LEVELS_PARENT 0x100
#define NUMLET_XN_LEVELS_LEVEL2 0x200

/** The pieces of one object's name and its style, one field per getter of
    IShortenNameObject and IShortenNameStyle. Null and "" mean absent. */
struct numlet_object {
    int owner_first;             /**< "owner@" in front, else "@owner" */
    int prefer_alternative;      /**< write the alternative name */
    int has_levels;              /**< qualified by levels, else by owner */
    const char* name;
    const char* level1_name;
    const char* level2_name;
    const char* level3_name;
    const char* parent_name;
    const char* alternative_name;
    const char* owner_name;
    const char* suffix;          /**< written right after the name */
    int code_page;               /**< the call's code page; 0: the
                                      selection (see above) */
};

/**
 * Composes the qualified name of `object` into `out` (at most `size` bytes
 * of text and a terminator): exactly BuildExtendedObjectName, the suffix
 * being the struct's text. Returns `out`; a null `out` gives null, a null
 * `object` the empty text (in the selected page), an unknown `code_page`
 * the empty text and null.
 *
 *   levels "Net", "Unit", "Box", parent "Group", name "Speed", flags 0x306
 *     -> "Net.Unit.Box.Group.Speed"
 */
NUMLET_API const char* numlet_extend(const struct numlet_object* object,
                                     int flags, char* out, unsigned size);

/* ------------------------------------------------------------------------ */
/* Code page and version                                                    */
/* ------------------------------------------------------------------------ */

/** Selects the code page of name texts (SetMultibyteCodePage): returns 0,
    or -1 for a page the library does not know, which changes nothing. */
NUMLET_API int numlet_set_code_page(int code_page);

/** The selected code page (GetMultibyteCodePage). */
NUMLET_API int numlet_get_code_page(void);

/** The library's version text, NUMLET_VERSION_STRING of numlet/Version.h
    as the library was built, e.g. "0.1.0". */
NUMLET_API const char* numlet_version(void);

/* ------------------------------------------------------------------------ */
/* Font measurer (library numlet_measure; not on Windows)                   */
/* ------------------------------------------------------------------------ */

#if !defined(_WIN32)

/** A FontMeasurer (numlet/FontMeasurer.h) made by
    numlet_font_measurer_create. */
struct numlet_font_measurer;

/** Which font, at which size, for texts of which code page (the fields of
    FontMeasurer::Options). */
struct numlet_font_options {
    const char* family;  /**< fontconfig family; null or "": sans-serif */
    const char* style;   /**< fontconfig style; null or "": regular */
    const char* file;    /**< a font file; when set, family and style are
                              not used */
    int face_index;      /**< face within the file */
    int pixel_size;      /**< 1 to 4096 pixels; 0 means 16 */
    int code_page;       /**< the page of the texts measured: 1252
                              (single-byte), 932, 936, 949, 950 or 65001
                              (UTF-8); 0: the page selected when
                              numlet_font_measurer_create is called (a later
                              selection does not change it) */
    int kerning;         /**< adds the font's pair kerning (Options.kerning);
                              0: advances only, as GDI measures */
};

/**
 * Makes a font measurer, or returns null and writes the reason into
 * `error` (`error_size` bytes, cut to fit and terminated; `error` may be
 * null). A null `options` gives null with the reason "no options".
 */
NUMLET_MEASURE_API struct numlet_font_measurer* numlet_font_measurer_create(
    const struct numlet_font_options* options, char* error,
    size_t error_size);

/** Frees a measurer made by numlet_font_measurer_create; null is
    ignored. */
NUMLET_MEASURE_API void numlet_font_measurer_destroy(
    struct numlet_font_measurer* font);

/** The measurer to pass to numlet_shorten for `font`, valid until it is
    destroyed. A null `font` gives a measurer whose measurements fail. */
NUMLET_MEASURE_API struct numlet_measurer numlet_font_measurer_get(
    struct numlet_font_measurer* font);

#endif

#ifdef __cplusplus
}
#endif

#endif
