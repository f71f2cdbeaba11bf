/*
 * The texts of the native library for the package's tests: random values
 * and settings for the format functions and random UTF-8 names for split,
 * shorten and extend, from a seed, one JSON array per line:
 *
 *   ["format", rep, precision, digits, trim, always_exponent, engineering,
 *    significant, field_width, whole, no_decimals, size, [bits], [texts]]
 *   ["flags", rep, precision, digits, flags, size, [bits], [texts]]
 *   ["split", name, prefix_seps, suffix_seps, prefix_count, suffix_count,
 *    has_prefix, has_suffix, suffix_first, prefix, middle, suffix]
 *   ["shorten", measurer, name, width, pitch_or_average, prefix_seps,
 *    suffix_seps, prefix_count, suffix_count, has_prefix, has_suffix,
 *    at_start, hide_middle, by_segments, enabled, size, in_place, text,
 *    shortened]
 *   ["extend", name, level1, level2, level3, parent, alternative, owner,
 *    suffix, owner_first, prefer_alternative, by_owner, flags, size, text]
 *
 * Values travel as the 16 hexadecimal digits of their bits, so that every
 * NaN keeps its sign and payload. A separator set of null is none; a size
 * of -1 is the functions' default; the measurer is "pitch" or "measure", the
 * width rule of the tests (each character 3 + its code point mod 7 pixels,
 * the average given, or -1 for the mean of the printable ASCII characters).
 *
 *   generate_cases SEED BLOCKS > cases.jsonl
 *
 * Two more modes write one JSON object for the browser's tests:
 *
 *   generate_cases --table PRECISION DIGITS VALUE...
 *     {"rows": [[representation, switches, text...]...]}: the texts of the
 *     playground's table, every combination of the switches that act in
 *     each representation (as `numlet format --table`)
 *   generate_cases --font FILE
 *     {"13": {"average": N, "widths": [[text, width]...]}, "16": ...}: the
 *     font measurer's widths (no kerning) of printable ASCII and of names
 */
#include "numlet/numlet_c.h"

#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint64_t state;

static uint64_t Next(void)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/* A number from 0 to n - 1. */
static int Below(int n)
{
    return (int)(Next() % (uint64_t)n);
}

static double FromBits(uint64_t bits)
{
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

static uint64_t Bits(double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

static const double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

static const uint64_t kSpecials[] = {
    0x0000000000000000ull, 0x8000000000000000ull, /* +-0 */
    0x7FF0000000000000ull, 0xFFF0000000000000ull, /* +-inf */
    0x7FF8000000000000ull, 0xFFF8000000000000ull, /* nan, -nan */
    0x7FF0000000000001ull, 0xFFF4000000000123ull, /* signalling, payloads */
    0x0000000000000001ull, 0x8000000000000001ull, /* smallest subnormals */
    0x0010000000000000ull, 0x7FEFFFFFFFFFFFFFull, /* DBL_MIN, DBL_MAX */
    0xFFEFFFFFFFFFFFFFull, 0x000FFFFFFFFFFFFFull,
};

/* A value of one of the kinds that stress the texts. */
static uint64_t Value(void)
{
    const int kind = Below(10);
    const double sign = Below(2) ? -1.0 : 1.0;
    switch (kind) {
    case 0:
    case 1:
    case 2: /* any bit pattern */
        return Next();
    case 3: /* a decimal tie: k + 1/2 at a decimal place */
        return Bits(sign * ((double)(Next() % 100000) + 0.5) / kPowers[Below(7)]);
    case 4: /* a binary tie, exact */
        return Bits(sign * (double)(Next() % 1000000) / (double)(1 << Below(6)));
    case 5: /* a short decimal */
        return Bits(sign * (double)(Next() % 10000000) / kPowers[Below(11)]);
    case 6: /* around the bounds of the scientific range */
        return Bits(sign * (Below(2) ? 1e10 : 1e-5) * (1.0 + (double)(Below(2001) - 1000) * 1e-16));
    case 7: /* a special */
        return kSpecials[Below((int)(sizeof kSpecials / sizeof kSpecials[0]))];
    default: { /* a random magnitude */
        const double mantissa = (double)(Next() >> 11) / 9007199254740992.0;
        int exponent = Below(61) - 30;
        double value = mantissa;
        while (exponent > 0) { value *= 10; --exponent; }
        while (exponent < 0) { value /= 10; ++exponent; }
        return Bits(sign * value);
    }
    }
}

/* Writes `text` as a JSON string (UTF-8 passes as it is). */
static void Json(const char* text)
{
    if (text == NULL) {
        fputs("null", stdout);
        return;
    }
    putchar('"');
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        if (*p == '"' || *p == '\\') printf("\\%c", *p);
        else if (*p < 0x20) printf("\\u%04x", *p);
        else putchar(*p);
    }
    putchar('"');
}

static char gText[1 << 16];

/* Draws `count` values and writes their bits, then the start of the texts'
   list. */
static void Values(uint64_t* values, int count)
{
    for (int i = 0; i < count; ++i) {
        values[i] = Value();
        printf("%s\"%016" PRIx64 "\"", i ? "," : "", values[i]);
    }
    fputs("],[", stdout);
}

static void FormatBlock(int count)
{
    struct numlet_format_settings s;
    memset(&s, 0, sizeof s);
    s.representation = Below(20) == 0 ? Below(7) - 2 : Below(4);
    s.precision = Below(10) == 0 ? Below(400) - 40 : Below(23) - 2;
    s.digits = Below(10) == 0 ? Below(400) - 40 : Below(28) - 2;
    s.trim_zeros = Below(2);
    s.always_exponent = Below(2);
    s.engineering = Below(2);
    s.significant_digits = Below(2);
    s.field_width = Below(2);
    s.whole_number = Below(2);
    const int no_decimals = Below(8) == 0;
    const int size = Below(4) == 0 ? 352 + Below(100) : 352;
    printf("[\"format\",%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,[", s.representation, s.precision,
           s.digits, s.trim_zeros, s.always_exponent, s.engineering, s.significant_digits,
           s.field_width, s.whole_number, no_decimals, size);
    uint64_t values[200];
    Values(values, count);
    for (int i = 0; i < count; ++i) {
        numlet_format_with(&s, FromBits(values[i]), gText, size, no_decimals);
        if (i) putchar(',');
        Json(gText);
    }
    puts("]]");
}

static void FlagsBlock(int count)
{
    const int rep = Below(20) == 0 ? Below(7) - 2 : Below(4);
    const int precision = Below(10) == 0 ? Below(400) - 40 : Below(23) - 2;
    const int digits = Below(10) == 0 ? Below(400) - 40 : Below(28) - 2;
    /* Bits beyond the six flags are ignored. */
    const uint32_t flags = Below(4) == 0 ? (uint32_t)Next() : (uint32_t)Below(64);
    const int size = Below(4) == 0 ? 352 + Below(100) : 352;
    printf("[\"flags\",%d,%d,%d,%" PRIu32 ",%d,[", rep, precision, digits, flags, size);
    uint64_t values[200];
    Values(values, count);
    for (int i = 0; i < count; ++i) {
        const unsigned length =
            numlet_format(FromBits(values[i]), rep, precision, digits, flags, gText, size);
        gText[length == NUMLET_BUFFER_ERROR ? 0 : length] = '\0';
        if (i) putchar(',');
        Json(gText);
    }
    puts("]]");
}

/* ---- names */

static const char* const kPieces[] = {
    "a", "b", "Z", "x", "7", "Unit", "Gr", "ü", "ß", "Ö", "é", "ж", "中", "文", "€", "😀",
    ".", ".", ".", ":", "/", "_", "-", " ",
};

/* A random UTF-8 name of up to `most` pieces. */
static void Name(char* out, int most)
{
    out[0] = '\0';
    const int pieces = Below(most + 1);
    for (int i = 0; i < pieces; ++i) {
        strcat(out, kPieces[Below((int)(sizeof kPieces / sizeof kPieces[0]))]);
    }
}

static const char* const kSeparators[] = {".", ".", ".:", "/", "._", "ü", "中.", NULL, ""};

static const char* Separators(void)
{
    return kSeparators[Below((int)(sizeof kSeparators / sizeof kSeparators[0]))];
}

/* The tests' width rule over UTF-8: each character 3 + (code point % 7)
   pixels, the bytes decoded as JavaScript's TextDecoder decodes them (an
   ill-formed sequence's maximal part is one U+FFFD). */
static int RuleWidth(const unsigned char* p, int count)
{
    int width = 0;
    for (int i = 0; i < count;) {
        const unsigned char b = p[i++];
        uint32_t cp = 0xFFFD;
        int need = 0;
        unsigned char lower = 0x80, upper = 0xBF;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0Fu;
            if (b == 0xE0) lower = 0xA0;
            if (b == 0xED) upper = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07u;
            if (b == 0xF0) lower = 0x90;
            if (b == 0xF4) upper = 0x8F;
        }
        for (; need > 0; --need) {
            if (i >= count || p[i] < lower || p[i] > upper) {
                cp = 0xFFFD; /* the byte that breaks off is read again */
                break;
            }
            cp = cp << 6 | (p[i++] & 0x3Fu);
            lower = 0x80;
            upper = 0xBF;
        }
        width += 3 + (int)(cp % 7);
    }
    return width;
}

static int RuleMeasure(void* context, const char* text, int byte_count, int* width)
{
    (void)context;
    *width = RuleWidth((const unsigned char*)text, byte_count);
    return 1;
}

static int RuleAverage(void* context, int* width)
{
    const int given = *(const int*)context;
    if (given >= 0) {
        *width = given;
        return 1;
    }
    int total = 0;
    for (unsigned char c = 0x20; c < 0x7F; ++c) total += RuleWidth(&c, 1);
    *width = (2 * total + 95) / 190;
    return 1;
}

static void NameOptions(struct numlet_name_options* o)
{
    memset(o, 0, sizeof *o);
    o->shortening_enabled = Below(8) != 0;
    o->always_hide_middle = Below(6) == 0;
    o->ellipsis_at_start = Below(2);
    o->by_segments = Below(3) == 0;
    o->has_prefix = Below(5) != 0;
    o->has_suffix = Below(5) != 0;
    o->prefix_count = Below(8) == 0 ? Below(5) - 1 : 1 + Below(2);
    o->suffix_count = Below(8) == 0 ? Below(5) - 1 : 1 + Below(2);
    o->prefix_separators = Separators();
    o->suffix_separators = Separators();
    o->code_page = 65001;
}

static void PrintSplitOptions(const struct numlet_name_options* o)
{
    Json(o->prefix_separators);
    putchar(',');
    Json(o->suffix_separators);
    printf(",%d,%d,%d,%d", o->prefix_count, o->suffix_count, o->has_prefix, o->has_suffix);
}

static void SplitCase(void)
{
    char name[512], prefix[512], middle[512], suffix[512];
    Name(name, 12);
    struct numlet_name_options o;
    NameOptions(&o);
    numlet_split(&o, name, prefix, middle, suffix);
    fputs("[\"split\",", stdout);
    Json(name);
    putchar(',');
    PrintSplitOptions(&o);
    printf(",%d,", o.ellipsis_at_start);
    Json(prefix);
    putchar(',');
    Json(middle);
    putchar(',');
    Json(suffix);
    puts("]");
}

static void ShortenCase(int by_rule)
{
    char name[512], out[1024];
    Name(name, 16);
    struct numlet_name_options o;
    NameOptions(&o);
    const int width = Below(10) == 0 ? Below(400) - 20 : Below(200);
    int setting = by_rule ? (Below(2) ? Below(12) : -1) : Below(14) - 1;
    struct numlet_measurer measurer;
    if (by_rule) {
        measurer.measure_text = RuleMeasure;
        measurer.average_char_width = RuleAverage;
        measurer.context = &setting;
    } else {
        measurer = numlet_fixed_pitch_measurer(&setting);
    }
    const int in_place = Below(5) == 0;
    const int size = Below(3) == 0 ? Below((int)strlen(name) + 8) : -1;
    int shortened = 0;
    const char* result;
    if (in_place) {
        strcpy(out, name);
        result = numlet_shorten_in_place(&o, out, &measurer, width, &shortened);
    } else {
        const unsigned budget = size < 0 ? (unsigned)strlen(name) + 3 : (unsigned)size;
        result = numlet_shorten(&o, name, &measurer, width, out, budget, &shortened);
    }
    if (result == NULL) {
        fprintf(stderr, "generate_cases: a shortening failed\n");
        exit(1);
    }
    printf("[\"shorten\",\"%s\",", by_rule ? "measure" : "pitch");
    Json(name);
    printf(",%d,%d,", width, setting);
    PrintSplitOptions(&o);
    printf(",%d,%d,%d,%d,%d,%d,", o.ellipsis_at_start, o.always_hide_middle, o.by_segments,
           o.shortening_enabled, in_place ? -1 : size, in_place);
    Json(out);
    printf(",%d]\n", shortened != 0);
}

static void ExtendCase(void)
{
    char pieces[8][128];
    const char* given[8];
    for (int i = 0; i < 8; ++i) {
        Name(pieces[i], 4);
        given[i] = Below(3) == 0 ? NULL : pieces[i];
    }
    struct numlet_object o;
    memset(&o, 0, sizeof o);
    o.owner_first = Below(2);
    o.prefer_alternative = Below(3) == 0;
    o.has_levels = Below(2);
    o.name = given[0];
    o.level1_name = given[1];
    o.level2_name = given[2];
    o.level3_name = given[3];
    o.parent_name = given[4];
    o.alternative_name = given[5];
    o.owner_name = given[6];
    o.suffix = given[7];
    o.code_page = 65001;
    const int flags = Below(6) == 0 ? (int)(uint32_t)Next() : Below(0x400);
    const int size = Below(3) == 0 ? Below(40) : 4096;
    char out[4097];
    numlet_extend(&o, flags, out, (unsigned)size);
    fputs("[\"extend\"", stdout);
    for (int i = 0; i < 8; ++i) {
        putchar(',');
        Json(given[i]);
    }
    printf(",%d,%d,%d,%d,%d,", o.owner_first, o.prefer_alternative, !o.has_levels, flags, size);
    Json(out);
    puts("]");
}

/* The switches of the table's representations, in the tool's order. */
enum { kTrim, kWhole, kFieldWidth, kAlwaysExponent, kSignificant, kEngineering };
static const char* const kSwitchNames[] = {"trim", "whole", "fieldWidth", "alwaysExponent",
                                           "significant", "engineering"};

static int Table(int precision, int digits, int count, char** values)
{
    static const struct {
        const char* name;
        int representation;
        int count;
        int switches[5];
    } rows[] = {
        {"decimal", 0, 2, {kTrim, kWhole}},
        {"fixed", 1, 3, {kTrim, kWhole, kFieldWidth}},
        {"significant", 2, 1, {kWhole}},
        {"scientific", 3, 5, {kAlwaysExponent, kSignificant, kEngineering, kTrim, kWhole}},
    };
    fputs("{\"rows\":[", stdout);
    int first = 1;
    for (int r = 0; r < 4; ++r) {
        for (int mask = 0; mask < (1 << rows[r].count); ++mask) {
            struct numlet_format_settings s;
            memset(&s, 0, sizeof s);
            s.representation = rows[r].representation;
            s.precision = precision;
            s.digits = digits;
            char names[128] = "";
            for (int i = 0; i < rows[r].count; ++i) {
                if (!((mask >> i) & 1)) continue;
                const int which = rows[r].switches[i];
                int* field[] = {&s.trim_zeros, &s.whole_number, &s.field_width,
                                &s.always_exponent, &s.significant_digits, &s.engineering};
                *field[which] = 1;
                if (names[0]) strcat(names, " ");
                strcat(names, kSwitchNames[which]);
            }
            printf("%s[\"%s\",\"%s\"", first ? "" : ",", rows[r].name, names);
            first = 0;
            for (int v = 0; v < count; ++v) {
                numlet_format_with(&s, strtod(values[v], NULL), gText, sizeof gText, 0);
                putchar(',');
                Json(gText);
            }
            putchar(']');
        }
    }
    puts("]}");
    return 0;
}

#if defined(NUMLET_CASES_FONT)
static int Font(const char* file)
{
    static const char* const names[] = {
        "AVAWAYTaToTeTr", "Motor_Speed_Setpoint.Channel_12.Value", "System.Unit.Group.Item",
        "WAVE.AVATAR.To.Yo.TTTT.LTA.VA.Wi", "...", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F",
        "Gr\xC3\xB6\xC3\x9F" "e.Stra\xC3\x9F" "e.\xC3\x84", "Pumpe\xE2\x80\xA6" "Druck \xE2\x82\xAC" "5",
    };
    static const int sizes[] = {13, 16};
    putchar('{');
    for (int k = 0; k < 2; ++k) {
        struct numlet_font_options options;
        memset(&options, 0, sizeof options);
        options.file = file;
        options.pixel_size = sizes[k];
        options.code_page = 65001;
        char error[256];
        struct numlet_font_measurer* font = numlet_font_measurer_create(&options, error, sizeof error);
        if (font == NULL) {
            fprintf(stderr, "generate_cases: %s\n", error);
            return 1;
        }
        const struct numlet_measurer m = numlet_font_measurer_get(font);
        int average = 0;
        m.average_char_width(m.context, &average);
        printf("%s\"%d\":{\"average\":%d,\"widths\":[", k ? "," : "", sizes[k], average);
        char text[2] = {0, 0};
        for (int i = 0; i < 95 + 8; ++i) {
            const char* t = names[i < 95 ? 0 : i - 95];
            if (i < 95) {
                text[0] = (char)(0x20 + i);
                t = text;
            }
            int width = 0;
            m.measure_text(m.context, t, (int)strlen(t), &width);
            printf("%s[", i ? "," : "");
            Json(t);
            printf(",%d]", width);
        }
        fputs("]}", stdout);
        numlet_font_measurer_destroy(font);
    }
    puts("}");
    return 0;
}
#endif

int main(int argc, char** argv)
{
    if (argc >= 4 && strcmp(argv[1], "--table") == 0) {
        return Table(atoi(argv[2]), atoi(argv[3]), argc - 4, argv + 4);
    }
#if defined(NUMLET_CASES_FONT)
    if (argc == 3 && strcmp(argv[1], "--font") == 0) return Font(argv[2]);
#endif
    if (argc != 3) {
        fprintf(stderr, "usage: generate_cases SEED BLOCKS\n");
        return 2;
    }
    state = strtoull(argv[1], NULL, 0);
    const int blocks = atoi(argv[2]);
    /* Each block: 100 values of one format, 20 of one flags form, and one
       case of each name function. */
    for (int b = 0; b < blocks; ++b) {
        FormatBlock(100);
        FlagsBlock(20);
        SplitCase();
        ShortenCase(0);
        ShortenCase(1);
        ExtendCase();
    }
    return 0;
}
