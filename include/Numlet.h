/*
 * Numlet: display texts for double values and object names.
 *
 * Every export runs to completion on the caller's thread. Host interfaces are
 * only called during the call that receives them and never kept. Numeric
 * texts are ASCII; name texts are in the process's multibyte code page
 * (see numlet/CodePage.h). All texts are NUL-terminated.
 *
 * Rounding: two rules. Decimal places (representations 0 and 1, and the
 * automatic choice of representation 3 without FMT_SIGNIFICANT) first
 * round value * 10^precision half up in double arithmetic, and the rounded
 * value's digits come from its 17 correctly rounded significant digits:
 * 2.675 at two decimals is " 2.68" (2.675 * 100 is 267.5 in double
 * arithmetic), 1.005 is " 1.00" (1.005 * 100 is 100.49999999999999).
 * Significant digits (representation 2, FMT_SIGNIFICANT) and the exponent
 * forms of FMT_ALWAYS_EXPONENT round half up from the 17 correctly rounded
 * significant digits: 2.675 at two decimals there is " 2.67" (from
 * 2.6749999999999998), 1.005 is " 1.00".
 *
 * Numeric locale: every numeric form writes "." as its decimal point except
 * the plain scientific form, which writes the point of the host's current
 * LC_NUMERIC locale (" 1,00e+12" for 1e12 in representation 0 after
 * setlocale(LC_ALL, "de_DE.UTF-8")). The plain scientific form is written
 *   - by representation 0 for a rounded magnitude from
 *     NUMLET_DECIMAL_EXPONENT_FROM (1e10) up, and below 1e-5 when precision
 *     and digits are both negative;
 *   - by representation 3 without FMT_ENGINEERING and FMT_SIGNIFICANT:
 *     always under FMT_ALWAYS_EXPONENT, otherwise outside the fixed range
 *     (unless FMT_WHOLE_NUMBER writes the value whole);
 *   - by representation 3 with FMT_ENGINEERING and without FMT_SIGNIFICANT
 *     for magnitudes above NUMLET_ENGINEERING_MAX (1e305).
 * Every other text, the engineering and significant-digit exponent forms
 * included, is the same bytes in every locale, and so are the texts of
 * infinities and NaN, which have no point. On Windows the locale is that
 * of msvcrt.dll, the run-time Numlet.dll links; the setlocale of a host on
 * another run-time (ucrtbase.dll) does not reach the library.
 *
 * Floating-point mode: the numeric exports compute under round-to-nearest
 * (and, on x86, with denormals kept and every exception masked) whatever
 * mode the caller left, and give the caller its mode back; the host's
 * getters are called in the caller's mode.
 *
 * Infinities and NaN: representation 2 gives no text for them. Elsewhere
 * they print as "inf", "-inf", "nan", and "-nan" for a NaN with its sign bit
 * set, behind the form's sign column: " inf" and " nan" in representations
 * 0 and 3, "inf" and "nan" in representation 1 (right-aligned in its field
 * under FMT_FIELD_WIDTH), "-inf" in every form. A negative NaN prints "-nan"
 * in representations 0 and 1 and under FMT_ENGINEERING without
 * FMT_SIGNIFICANT, and " -nan" (five characters) in the other forms of
 * representation 3.
 *
 * Exceptions: the exports catch nothing that a host's getter or measurer
 * throws; such an exception passes to the caller, and the export leaves no
 * resource behind. Besides, fNumletIntoBuffer and fNumletNewIntoBuffer
 * allocate nothing and pass on only an exception a getter of
 * fNumletNewIntoBuffer throws (never std::bad_alloc); fNumlet may throw
 * std::bad_alloc when the calling thread's item cannot be made, or pass on a
 * getter's exception; the in-place BuildShortenedObjectName may throw
 * std::bad_alloc for its temporary (the name then stays as it was); the
 * other name functions pass on only what a host getter or measurer throws.
 * On Windows a host may also raise an exception with the system's
 * mechanism (RaiseException, which the Microsoft compiler's throw uses) in
 * a getter and catch it itself: fNumlet's lock is left then too.
 *
 * This header compiles as C++11. The library's version is in
 * numlet/Version.h.
 */
#ifndef NUMLET_H
#define NUMLET_H

#include "numlet/Export.h"
#include "numlet/Buffer.h"
#include "numlet/CodePage.h"
#include "numlet/TextMeasurer.h"

/* ------------------------------------------------------------------------ */
/* Numeric formatting                                                       */
/* ------------------------------------------------------------------------ */

/* NUMLET_MIN_BUFFER_SIZE (352) and NUMLET_BUFFER_ERROR: numlet/Buffer.h. */

/** Significant digits of representation 2 in fNumletIntoBuffer. Digits
    past the 17th are zeros, and representation 2 removes trailing zeros. */
#define NUMLET_BUFFER_SIGNIFICANT_DIGITS 20

/** Significant digits of representation 2 in fNumletNewIntoBuffer and
    fNumlet when GetDigits is negative. */
#define NUMLET_DEFAULT_SIGNIFICANT_DIGITS 15

/** Representation 0 writes the plain scientific form from this rounded
    magnitude up. */
#define NUMLET_DECIMAL_EXPONENT_FROM 1e10

/** Above this magnitude the engineering form (FMT_ENGINEERING without
    FMT_SIGNIFICANT) hands over to the plain scientific form. */
#define NUMLET_ENGINEERING_MAX 1e305

/** Bytes of a name each split step works on; the rest is dropped. */
#define NUMLET_NAME_WORK_BUDGET 1030

/** Most bytes SplitObjectName writes to `prefix` and to `suffix`, the
    terminator included. */
#define NUMLET_NAME_PART_SIZE 1031

/** How a value is written. Any other value gives no text. */
enum eRepresentation : int {
    /** Fixed decimals behind a sign column; plain scientific form from
        NUMLET_DECIMAL_EXPONENT_FROM up. 12345.678, precision 2:
        " 12345.68"; 1e10: " 1.00e+10". */
    eRepDecimalPlaces = 0,
    /** printf-style fixed point, optionally right-aligned in a field of
        `digits` characters. 3.14159, precision 2: "3.14". */
    eRepFixedPoint = 1,
    /** Significant digits, trailing zeros removed, short exponent by
        magnitude. 0.05: "5e-2"; 12345.678 with 3 digits: "12300".
        Infinity and NaN give no text. */
    eRepSignificantDigits = 2,
    /** Scientific or engineering notation, always or outside the range
        10^-(digits/2) <= |value| < 10^digits; a value that rounds to zero
        at `precision` decimals is written as zero. 12345.678, precision 2,
        always exponent: " 1.23e+4". */
    eRepScientific = 3
};

/** Bits of the `flags` argument of fNumletIntoBuffer. Other bits are
    ignored. */
enum FormatFlags : unsigned long {
    /** Remove trailing zeros of the fraction (representations 0, 1, 3). */
    FMT_TRIM_ZEROS = 0x01,
    /** Write a whole number from -2147483648 to 4294967295 directly, with
        `precision` zeros after the point (at most 20, none under
        FMT_TRIM_ZEROS) and never in exponent form (representations 0, 1
        and 3 without FMT_ALWAYS_EXPONENT or FMT_SIGNIFICANT); in
        representation 2 write a zero "0." as "0". Such a text is not put
        in the FMT_FIELD_WIDTH field: 42 in representation 1, precision 2,
        8 digits gives "42.00", 42.5 "   42.50". */
    FMT_WHOLE_NUMBER = 0x02,
    /** Representation 1: right-align in a field of `digits` characters
        (a negative `digits` aligns left); not a whole number written
        under FMT_WHOLE_NUMBER. */
    FMT_FIELD_WIDTH = 0x04,
    /** Representation 3: always write an exponent. */
    FMT_ALWAYS_EXPONENT = 0x08,
    /** Representation 3: `precision` counts significant digits. */
    FMT_SIGNIFICANT = 0x10,
    /** Representation 3: the exponent is a multiple of 3. `precision`
        still counts the decimals of a one-digit mantissa: 12345.678 at
        precision 2 gives " 12.3e+3". */
    FMT_ENGINEERING = 0x20
    /* The exponent forms of FMT_ENGINEERING and of FMT_SIGNIFICANT remove
       the trailing zeros of their mantissa whatever FMT_TRIM_ZEROS says
       (12.3 at 4 significant digits: " 1.23e+1"). Under
       FMT_ALWAYS_EXPONENT, FMT_ENGINEERING also trims the fixed text of an
       exponent of 0 (12.3 at precision 2: " 12.3"); FMT_SIGNIFICANT alone
       does not (1.5 at 4 digits: " 1.500"). A zero, and a text handed over
       to the plain scientific form (above NUMLET_ENGINEERING_MAX,
       infinities, NaN), follow FMT_TRIM_ZEROS. */
};

/**
 * Formatting settings, implemented by the host. fNumletNewIntoBuffer and
 * fNumlet call each of these nine getters once per call, whatever the
 * representation, in this order: GetDigits, GetRepresentation,
 * GetPrecision, UseWholeNumber, AlwaysExponent, UseSignificantDigits,
 * UseEngineering, UseFieldWidth, ShowTrailingZeros. No other member is
 * called, and no getter when the buffer is missing or too small.
 */
class INumericValueFormatOptions {
public:
    /** Slot 0: an eRepresentation value. */
    virtual int GetRepresentation() = 0;
    /** Slot 1: decimals (significant digits under FMT_SIGNIFICANT, where
        less than 1 counts as 1); a negative count of decimals means that
        GetDigits is used instead. */
    virtual int GetPrecision() = 0;
    /** Slot 2: the digits setting: stands in for a negative precision, is
        the field width of representation 1, the significant digits of
        representation 2 and the range limit of representation 3. */
    virtual int GetDigits() = 0;
    /** Slot 3: false removes trailing zeros (FMT_TRIM_ZEROS). */
    virtual bool ShowTrailingZeros() = 0;
    /** Slot 4: FMT_ALWAYS_EXPONENT. */
    virtual bool AlwaysExponent() = 0;
    /** Slot 5: FMT_ENGINEERING. */
    virtual bool UseEngineering() = 0;
    /** Slot 6: FMT_SIGNIFICANT. */
    virtual bool UseSignificantDigits() = 0;
    /** Slot 7: FMT_FIELD_WIDTH. */
    virtual bool UseFieldWidth() = 0;
    /** Slot 8: FMT_WHOLE_NUMBER (whose texts are not put in the field). */
    virtual bool UseWholeNumber() = 0;

protected:
    ~INumericValueFormatOptions() {}
};

/**
 * Formats `value` into `buffer` (`size` bytes, at least 352) and returns the
 * length of the text left there. Representation 2 always uses
 * NUMLET_BUFFER_SIGNIFICANT_DIGITS (20) significant digits here; `digits`
 * plays no part in it. Allocates nothing and throws nothing.
 * Returns NUMLET_BUFFER_ERROR and writes nothing when `buffer` is null or
 * `size` < 352. A representation out of range, or a value representation 2
 * cannot print (infinity, NaN), leaves an empty text and returns 0.
 * A text longer than size - 1 characters is cut to that length.
 *
 *   fNumletIntoBuffer(0.125, eRepDecimalPlaces, 2, 0, 0, buf, 352) -> " 0.13"
 *   fNumletIntoBuffer(0.1, eRepSignificantDigits, 0, 0, 0, buf, 352)
 *                                                -> "0.10000000000000001"
 */
NUMLET_API unsigned int fNumletIntoBuffer(double value,
                                          eRepresentation representation,
                                          int precision, int digits,
                                          unsigned long flags, char* buffer,
                                          int size);

/**
 * As fNumletIntoBuffer, with the settings read from `options`. With
 * `noDecimals` set, representations other than 1 and 2 use precision 0.
 * Representation 2 uses GetDigits significant digits
 * (NUMLET_DEFAULT_SIGNIFICANT_DIGITS, 15, when negative; 0 gives no text).
 * Allocates nothing; passes on what a getter throws.
 */
NUMLET_API unsigned int fNumletNewIntoBuffer(
    INumericValueFormatOptions* options, double value, char* buffer, int size,
    bool noDecimals);

/**
 * Formats `value` under `options` into a buffer the library keeps for the
 * calling thread and returns it, or null when there is no text. The text
 * stays valid until the same thread calls fNumlet again or the library is
 * unloaded. Calls of all threads are serialised by one recursive lock; a
 * getter may call fNumlet itself. The host must not call fNumlet while it
 * unloads the library. May throw std::bad_alloc when the thread's item
 * cannot be made, and passes on what a getter throws.
 */
NUMLET_API char* fNumlet(INumericValueFormatOptions* options, double value);

/* ------------------------------------------------------------------------ */
/* Object names                                                             */
/* ------------------------------------------------------------------------ */

/**
 * Splitting and shortening settings, implemented by the host. Slots 0 and 1
 * are placeholders the library never calls.
 */
class IShortenNameOptions {
public:
    /** Slot 0: never called. */
    virtual void Reserved0() {}
    /** Slot 1: never called. */
    virtual void Reserved1() {}
    /** Slot 2: false leaves names unshortened. */
    virtual bool IsShorteningEnabled() = 0;
    /** Slot 3: shorten even a name that fits; the whole middle becomes
        "...". */
    virtual bool AlwaysHideMiddle() = 0;
    /** Slot 4: zero splits the prefix off first and cuts the middle at its
        end; non-zero splits the suffix off first and cuts at the start. */
    virtual int GetEllipsisAtStart() = 0;
    /** Slot 5: cut whole separator-delimited segments instead of
        characters. */
    virtual bool ShortenBySegments() = 0;
    /** Slot 6: split a prefix off. */
    virtual bool HasPrefix() = 0;
    /** Slot 7: split a suffix off. */
    virtual bool HasSuffix() = 0;
    /** Slot 8: the prefix ends at the N-th prefix separator from the start
        (used as unsigned; 0 finds none). */
    virtual int GetPrefixCount() = 0;
    /** Slot 9: the suffix begins at the N-th suffix separator from the
        end. */
    virtual int GetSuffixCount() = 0;
    /** Slot 10: prefix separator set, each character a separator; never
        null. */
    virtual const char* GetPrefixSeparators() = 0;
    /** Slot 11: suffix separator set; never null. */
    virtual const char* GetSuffixSeparators() = 0;

protected:
    ~IShortenNameOptions() {}
};

/**
 * Splits `name` into prefix, middle and suffix at the separators `options`
 * names, in the selected code page (numlet/CodePage.h), read once for the
 * whole split. A separator is a whole character of that page (in UTF-8 a
 * whole sequence, so U+00B7 "\xC2\xB7" can be one), and a byte inside a
 * character never matches one. The prefix runs up
 * to and including the N-th prefix separator from the start, the suffix
 * from the N-th suffix separator from the end; the middle is what lies
 * between. GetEllipsisAtStart is asked once: zero splits the prefix off
 * first, non-zero the suffix. Each step asks HasPrefix (HasSuffix), then
 * the count, then the separators. When the text left has fewer than N
 * separators (or N is 0 or negative), the part being split off takes all
 * of it and the middle becomes empty, so the order decides the outcome:
 *
 *   "System.Unit.Group.Item", "." both sides, counts 1
 *     -> "System." | "Unit.Group" | ".Item"
 *   "A.B", counts 1: prefix first -> "A." | "" | "B",
 *                    suffix first -> "A" | "" | ".B"
 *   UTF-8, "Gr\xC3\xBC\xC3\x9F" "e.Stra\xC3\x9F" "e.\xC3\x84", counts 1
 *     -> "Gr\xC3\xBC\xC3\x9F" "e." | "Stra\xC3\x9F" "e" | ".\xC3\x84"
 *
 * `middle` must hold strlen(name) + 1 bytes; `prefix` and `suffix` the
 * same, but never more than NUMLET_NAME_PART_SIZE (1031) bytes are written
 * to either. Each step works on at most NUMLET_NAME_WORK_BUDGET (1030)
 * bytes: a longer name loses what lies beyond, at a character boundary,
 * and only the first 1030 separators are seen.
 * In a double-byte page a lead byte directly before the terminator is
 * malformed and taken as the end of the name: it appears in no part; in
 * UTF-8 every byte that begins no well-formed sequence is a character of
 * its own and is kept. A null name splits like "";
 * with a null `options`, `prefix`, `middle` or `suffix` nothing is
 * written. Separator getters returning null find no separator.
 */
NUMLET_API void SplitObjectName(IShortenNameOptions* options,
                                const char* name, char* prefix, char* middle,
                                char* suffix);

/**
 * Fits `name` into `width` pixels as measured on `hdc`, shortening its
 * middle with "...". The name is split as SplitObjectName splits it; prefix
 * and suffix stay whole, so the result may still be wider than `width`.
 * The middle loses characters, or whole segments under ShortenBySegments,
 * at its end (at its start when GetEllipsisAtStart is non-zero), and a "."
 * next to the ellipsis merges into it. A name no wider than `width` is
 * copied unchanged unless AlwaysHideMiddle is set. Writes at most `size`
 * bytes of text and a terminator into `out` (which must hold size + 1
 * bytes) and returns `out`. `*shortened` (when not null) tells whether the
 * middle was shortened. A null `out` gives null, a null `name` the empty
 * text; `options` must be valid. The code page is read once for the whole
 * call; no character (in UTF-8 no sequence) is split by a cut or by the
 * size. The character cuts count characters of that page where they count
 * characters and bytes where they measure or compare bytes.
 * The name passes through work areas of NUMLET_NAME_WORK_BUDGET (1030)
 * bytes, as in SplitObjectName: of a longer name only what they keep is
 * fitted, so the result may lack the suffix and the ellipsis and be wider
 * than `width`: at 10 px per character and width 200, "Sys." and ".Item"
 * with 3000 "x" between them give their first 1030 bytes, unshortened.
 * A host that may meet longer names checks their length.
 *
 *   "System.Unit.Group.Item", 10 px per character, width 180
 *     -> "System.Uni...Item"; at the start -> "System...oup.Item";
 *        width 150 -> "System...Item"
 */
NUMLET_API const char* BuildShortenedObjectName(IShortenNameOptions* options,
                                                const char* name, HDC hdc,
                                                int width, char* out,
                                                unsigned size,
                                                bool* shortened);

/** As above, shortening `name` in place; the text never grows (a longer
    result is cut after its last whole character). A null `name` gives
    null. The same NUMLET_NAME_WORK_BUDGET (1030) bytes apply. Allocates
    one temporary; std::bad_alloc leaves the name as it was. */
NUMLET_API const char* BuildShortenedObjectName(IShortenNameOptions* options,
                                                char* name, HDC hdc,
                                                int width, bool* shortened);

/** Placement of the owner and choice of name, implemented by the host. */
class IShortenNameStyle {
public:
    /** Slot 0: true writes "owner@" in front, false "@owner" at the end. */
    virtual bool IsOwnerFirst() = 0;
    /** Slot 1: write the alternative name instead of the name. */
    virtual bool PreferAlternativeName() = 0;

protected:
    ~IShortenNameStyle() {}
};

/** The pieces of one object's qualified name, implemented by the host.
    Every text getter may return null; null and "" mean absent. */
class IShortenNameObject {
public:
    /** Slot 0: the style object: where the owner goes, which name is
        written. */
    virtual IShortenNameStyle* GetNameStyle() = 0;
    /** Slot 1: the object's own name. */
    virtual const char* GetName() = 0;
    /** Slot 2: second level, for either kind of object. */
    virtual const char* GetLevel2Name() = 0;
    /** Slot 3: innermost level, written right before the name. */
    virtual const char* GetParentName() = 0;
    /** Slot 4: outermost level (objects qualified by levels). */
    virtual const char* GetLevel1Name() = 0;
    /** Slot 5: third level (objects qualified by levels). */
    virtual const char* GetLevel3Name() = 0;
    /** Slot 6: written instead of the name when the style prefers it. */
    virtual const char* GetAlternativeName() = 0;
    /** Slot 7: owner, joined with "@" (objects qualified by owner). */
    virtual const char* GetOwnerName() = 0;
    /** Slot 8: text written right after the name; receives the export's
        suffixParam1 and suffixParam2. */
    virtual const char* GetSuffix(int param1, int param2) = 0;
    /** Slot 9: true when qualified by levels, false by owner. */
    virtual bool HasLevels() = 0;

protected:
    ~IShortenNameObject() {}
};

/** Bits of the `flags` argument of BuildExtendedObjectName. */
enum ExtendedNameFlags : int {
    XN_LEVEL1 = 0x02,          /**< by levels: write level 1 */
    XN_LEVEL3 = 0x04,          /**< by levels: write level 3 */
    XN_PARENT = 0x08,          /**< by owner: write the parent */
    XN_LEVEL2 = 0x10,          /**< by owner: write level 2 */
    XN_QUOTE = 0x40,           /**< write the name between "'" */
    XN_NO_ALTERNATIVE = 0x80,  /**< never use the alternative name */
    XN_LEVELS_PARENT = 0x100,  /**< by levels: write the parent */
    XN_LEVELS_LEVEL2 = 0x200   /**< by levels: write level 2 */
};

/**
 * Composes the qualified name of `object` into `out` (at most `size` bytes
 * of text and a terminator, so `out` holds size + 1 bytes) and returns
 * `out`. `suffixParam1` and `suffixParam2` are passed to GetSuffix.
 *
 * Object qualified by levels (HasLevels true):
 *   [level1 "."] [level2 "."] [level3 "."] [parent "."] name suffix
 * Object qualified by owner:
 *   [owner "@"] [level2 "."] [parent "."] name suffix ["@" owner]
 * with the owner in front when the style's IsOwnerFirst is true, else at
 * the end. The flag bits choose the levels and the parent; XN_QUOTE writes
 * the name between "'" (an absent name then gives "''"). A null or empty
 * piece is absent and has no separator. The budget is shared by all the
 * pieces: a piece that does not fit is cut after its last whole character
 * of the selected code page (read once for the whole call; in UTF-8 a
 * sequence that does not fit whole is left out), and the separator after
 * a cut piece is still written when it fits. No piece is held to
 * NUMLET_NAME_WORK_BUDGET here: only `size` bounds the text, so a
 * composed name may be longer than SplitObjectName and
 * BuildShortenedObjectName work on.
 *
 *   levels "Net", "Unit", "Box", parent "Group", name "Speed", flags 0x306
 *     -> "Net.Unit.Box.Group.Speed"; with size 5 -> "Net.U"
 *   owner "Node1", level 2 "Unit", parent "Group", name "Speed", flags 0x18
 *     -> "Unit.Group.Speed@Node1"; owner first -> "Node1@Unit.Group.Speed"
 *
 * The getters are asked in this order: GetNameStyle, GetOwnerName,
 * GetSuffix; PreferAlternativeName (unless XN_NO_ALTERNATIVE), then
 * GetAlternativeName when it answered true, else GetName; HasLevels, then
 * the level and parent getters that the flags select, outermost first;
 * HasLevels again, and IsOwnerFirst when it is false and the owner present;
 * when the owner is present, HasLevels a third time and, when false,
 * IsOwnerFirst again. Each answer is used where it is asked.
 *
 * A `size` above INT_MAX counts as INT_MAX. A null `out` gives null; a
 * null `object` the empty text; a null style reads as false for both of
 * its getters, which are then not called.
 */
NUMLET_API const char* BuildExtendedObjectName(IShortenNameObject* object,
                                               int flags, char* out,
                                               unsigned size,
                                               int suffixParam1,
                                               int suffixParam2);

#endif
