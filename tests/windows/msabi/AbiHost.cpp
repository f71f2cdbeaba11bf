// A host of Numlet.dll that calls every export and implements every host
// interface, printing what it gets back. It uses no run-time library and no
// system header, so that one source builds with the Microsoft ABI (clang in
// its mode, lld-link) and with mingw-w64's g++, and the two programs must
// print the same lines. With NUMLET_HOST_BY_NAME it finds the exports by
// name with GetProcAddress (the decorated names of the Microsoft compiler,
// which both builds can use); without it, it links them through an import
// library.
#include "Numlet.h"
#include "numlet/numlet_c.h"

#include "HostInterfaces.h"
#include "HostSystem.h"

namespace {

// The exports, as the host reaches them.
struct Api {
    // decltype takes the signature and calling convention from the header, so a changed
    // declaration in Numlet.h changes the member with it.
    decltype(&fNumletIntoBuffer) intoBuffer;
    decltype(&fNumletNewIntoBuffer) newIntoBuffer;
    decltype(&fNumlet) format;
    decltype(&SplitObjectName) split;
    // BuildShortenedObjectName is overloaded, so decltype of its address would not compile. The
    // two pointer types are written out by hand and must be kept in step with the header.
    const char* (*shortenCopy)(IShortenNameOptions*, const char*, HDC, int, char*, unsigned, bool*);
    const char* (*shortenInPlace)(IShortenNameOptions*, char*, HDC, int, bool*);
    decltype(&BuildExtendedObjectName) extend;
    decltype(&SetMultibyteCodePage) setCodePage;
    decltype(&GetMultibyteCodePage) getCodePage;
    decltype(&numlet_format) cFormat;
    decltype(&numlet_format_with) cFormatWith;
    decltype(&numlet_format_many) cFormatMany;
    decltype(&numlet_split) cSplit;
    decltype(&numlet_shorten) cShorten;
    decltype(&numlet_shorten_in_place) cShortenInPlace;
    decltype(&numlet_extend) cExtend;
    decltype(&numlet_set_code_page) cSetCodePage;
    decltype(&numlet_get_code_page) cGetCodePage;
    decltype(&numlet_version) cVersion;
};

#if defined(NUMLET_HOST_BY_NAME)

#if defined(_WIN64)
// In 64-bit builds the Microsoft compiler's decorated names carry an extra E in each pointer.
// HOST_PTR "AD", a char*, becomes "PEAD" here and "PAD" in a 32-bit build, so one set of strings
// serves both.
#  define HOST_PTR "PE"
#else
#  define HOST_PTR "P"
#endif

// Set by Find and never cleared, so that one run can report all absent names before FindApi gives
// up.
bool missing = false;

// The cast takes its type from the member passed in. Nothing compares that type with the export
// behind the name, so name and member must be paired correctly in FindApi.
template <class Function>
void Find(HostHandle dll, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(GetProcAddress(dll, name));
    if (function == nullptr) {
        Line() << "not exported: " << name;
        missing = true;
    }
}

// Returns false when the DLL does not load or when a lookup failed. The DLL is never freed,
// because the pointers in api are used until the process ends.
bool FindApi(Api& api)
{
    HostHandle dll = LoadLibraryA("Numlet.dll");
    if (dll == nullptr) {
        Line() << "Numlet.dll not loaded";
        return false;
    }
    // A decorated name spells out the parameter types. A changed signature in Numlet.h therefore
    // needs a new string here, or the lookup fails although the function still exists.
    Find(dll, "?fNumletIntoBuffer@@YAINW4eRepresentation@@HHK" HOST_PTR "ADH@Z", api.intoBuffer);
    Find(dll, "?fNumletNewIntoBuffer@@YAI" HOST_PTR "AVINumericValueFormatOptions@@N" HOST_PTR
              "ADH_N@Z", api.newIntoBuffer);
    Find(dll, "?fNumlet@@YA" HOST_PTR "AD" HOST_PTR "AVINumericValueFormatOptions@@N@Z",
         api.format);
    Find(dll, "?SplitObjectName@@YAX" HOST_PTR "AVIShortenNameOptions@@" HOST_PTR "BD" HOST_PTR
              "AD22@Z", api.split);
    // This lookup and the next have the same function name and differ only in the encoded
    // parameters, which is how each overload reaches its own member.
    Find(dll, "?BuildShortenedObjectName@@YA" HOST_PTR "BD" HOST_PTR "AVIShortenNameOptions@@"
              HOST_PTR "BD" HOST_PTR "AUHDC__@@H" HOST_PTR "ADI" HOST_PTR "A_N@Z",
         api.shortenCopy);
    Find(dll, "?BuildShortenedObjectName@@YA" HOST_PTR "BD" HOST_PTR "AVIShortenNameOptions@@"
              HOST_PTR "AD" HOST_PTR "AUHDC__@@H" HOST_PTR "A_N@Z",
         api.shortenInPlace);
    Find(dll, "?BuildExtendedObjectName@@YA" HOST_PTR "BD" HOST_PTR "AVIShortenNameObject@@H"
              HOST_PTR "ADIHH@Z", api.extend);
    Find(dll, "?SetMultibyteCodePage@@YAHH@Z", api.setCodePage);
    Find(dll, "?GetMultibyteCodePage@@YAHXZ", api.getCodePage);
    // The C names carry no types, so unlike the decorated ones they are still found after a
    // signature changes.
    Find(dll, "numlet_format", api.cFormat);
    Find(dll, "numlet_format_with", api.cFormatWith);
    Find(dll, "numlet_format_many", api.cFormatMany);
    Find(dll, "numlet_split", api.cSplit);
    Find(dll, "numlet_shorten", api.cShorten);
    Find(dll, "numlet_shorten_in_place", api.cShortenInPlace);
    Find(dll, "numlet_extend", api.cExtend);
    Find(dll, "numlet_set_code_page", api.cSetCodePage);
    Find(dll, "numlet_get_code_page", api.cGetCodePage);
    Find(dll, "numlet_version", api.cVersion);
    return !missing;
}

#else

// Linked variant: the linker or the loader has already resolved the exports, so there is nothing
// to fail at this point. The bool result only keeps HostMain the same for both builds.
bool FindApi(Api& api)
{
    api.intoBuffer = &fNumletIntoBuffer;
    api.newIntoBuffer = &fNumletNewIntoBuffer;
    api.format = &fNumlet;
    api.split = &SplitObjectName;
    // The type of the member assigned to picks the overload, here the one with a separate output
    // buffer and its size, on the next line the one that works in place.
    api.shortenCopy = &BuildShortenedObjectName;
    api.shortenInPlace = &BuildShortenedObjectName;
    api.extend = &BuildExtendedObjectName;
    api.setCodePage = &SetMultibyteCodePage;
    api.getCodePage = &GetMultibyteCodePage;
    api.cFormat = &numlet_format;
    api.cFormatWith = &numlet_format_with;
    api.cFormatMany = &numlet_format_many;
    api.cSplit = &numlet_split;
    api.cShorten = &numlet_shorten;
    api.cShortenInPlace = &numlet_shorten_in_place;
    api.cExtend = &numlet_extend;
    api.cSetCodePage = &numlet_set_code_page;
    api.cGetCodePage = &numlet_get_code_page;
    api.cVersion = &numlet_version;
    return true;
}

#endif

// Filled once by FindApi before the first export is called. Globals here are constant-initialised
// and should stay so, since there is no run-time library to run constructors before HostMain.
Api api;
// Exactly the minimum size, shared by the formatting calls. Its contents must be printed before
// the next call overwrites them.
char text[NUMLET_MIN_BUFFER_SIZE];

// The order of these fields is the column order of kObjects. A text may be null or empty, and the
// table uses both.
struct Object {
    bool ownerFirst, preferAlternative, hasLevels;
    const char *name, *level1, *level2, *level3, *parent, *alternative, *owner, *suffix;
};

// Letters: y style, o owner first, v prefer alternative, n name, 1 2 3
// levels, r parent, t alternative, w owner, f suffix, l has levels.
class StyleHost final : public IShortenNameStyle {
public:
    // Keeps a reference, not a copy, so the Object must outlive the host. The rows of kObjects do.
    explicit StyleHost(const Object& o) : o_(o) {}
    // The comma operator logs the letter first and then yields the value. The log is shared with
    // ObjectHost, so style and object calls appear interleaved in their true order.
    bool IsOwnerFirst() override { return calls.Add('o'), o_.ownerFirst; }
    bool PreferAlternativeName() override { return calls.Add('v'), o_.preferAlternative; }

private:
    const Object& o_;
};

class ObjectHost final : public IShortenNameObject {
public:
    explicit ObjectHost(const Object& o) : o_(o), style_(o) {}
    // Hands out the address of a member: the style lives as long as this host, and the caller must
    // not free it.
    IShortenNameStyle* GetNameStyle() override { return calls.Add('y'), &style_; }
    const char* GetName() override { return calls.Add('n'), o_.name; }
    const char* GetLevel2Name() override { return calls.Add('2'), o_.level2; }
    const char* GetParentName() override { return calls.Add('r'), o_.parent; }
    const char* GetLevel1Name() override { return calls.Add('1'), o_.level1; }
    const char* GetLevel3Name() override { return calls.Add('3'), o_.level3; }
    const char* GetAlternativeName() override { return calls.Add('t'), o_.alternative; }
    const char* GetOwnerName() override { return calls.Add('w'), o_.owner; }
    // Records the two numbers so that ExtendExports can print what arrived. If the library asks
    // more than once, the last pair stays.
    const char* GetSuffix(int param1, int param2) override
    {
        calls.Add('f');
        suffixParams_[0] = param1;
        suffixParams_[1] = param2;
        return o_.suffix;
    }
    bool HasLevels() override { return calls.Add('l'), o_.hasLevels; }
    const int* SuffixParams() const { return suffixParams_; }

private:
    const Object& o_;
    StyleHost style_;
    // Zero until GetSuffix is called, so 0,0 in the output beside arguments 7 and -2 means the
    // suffix was not asked for.
    int suffixParams_[2] = {0, 0};
};

// The representation is a plain int so that a row can hold a bare number, as the last one does
// with 7. BufferExports casts it to the enumeration.
struct BufferCase {
    double value;
    int representation, precision, digits;
    unsigned long flags;
};

// The printed row number is the position in this table, so a row inserted in the middle renumbers
// the lines after it. 0.125 at two places and -2.5 at none are exact ties in binary, so their
// results show the rounding rule. 5e-324 is the smallest positive double.
const BufferCase kBufferCases[] = {
    {0.125, eRepDecimalPlaces, 2, 0, 0},
    {-2.5, eRepDecimalPlaces, 0, 0, 0},
    {12345.678, eRepDecimalPlaces, 2, 0, 0},
    {1e10, eRepDecimalPlaces, 2, 0, 0},
    {3.14159, eRepFixedPoint, 2, 0, 0},
    {3.14159, eRepFixedPoint, 2, 10, FMT_FIELD_WIDTH},
    {0.1, eRepSignificantDigits, 0, 0, 0},
    {0.05, eRepSignificantDigits, 0, 0, 0},
    {12345.678, eRepScientific, 2, 0, FMT_ALWAYS_EXPONENT},
    {12345.678, eRepScientific, 2, 0, FMT_ALWAYS_EXPONENT | FMT_ENGINEERING},
    {12.3, eRepScientific, 4, 0, FMT_ALWAYS_EXPONENT | FMT_SIGNIFICANT},
    {1.5, eRepDecimalPlaces, 3, 0, FMT_TRIM_ZEROS},
    {42.0, eRepDecimalPlaces, 2, 0, FMT_WHOLE_NUMBER},
    {0.1, eRepDecimalPlaces, 20, 0, 0},
    {1e300, eRepDecimalPlaces, 2, 0, 0},
    {-1.0 / 3.0, eRepScientific, 5, 2, 0},
    {5e-324, eRepSignificantDigits, 0, 0, 0},
    {0.5, static_cast<int>(7), 2, 0, 0},
};

// Trailing zeros are off only in row 4, and the other switches are each on in a single row, so
// that a changed line points to one setting. Rows 3 and 6 pass -1 as digits and as precision.
const Format kFormats[] = {
    {eRepDecimalPlaces, 2, 0, true, false, false, false, false, false},
    {eRepFixedPoint, 3, 12, true, false, false, false, true, false},
    {eRepSignificantDigits, 0, 4, true, false, false, false, false, false},
    {eRepSignificantDigits, 0, -1, true, false, false, false, false, false},
    {eRepScientific, 2, 4, false, true, true, false, false, false},
    {eRepScientific, 3, 4, true, false, false, true, false, false},
    {eRepDecimalPlaces, -1, 3, true, false, false, false, false, true},
};

const double kFormatValues[] = {12345.678, -0.000123, 7.0};

void BufferExports()
{
    int row = 0;
    for (const BufferCase& c : kBufferCases) {
        const unsigned length = api.intoBuffer(c.value, static_cast<eRepresentation>(c.representation),
                                               c.precision, c.digits, c.flags, text, sizeof text);
        // The temporary Line writes itself out at the end of the statement, so text is copied
        // before the next call reuses it.
        Line().Quoted(text) << " " << length << " fNumletIntoBuffer row " << row++;
    }
    // The size passed is one below the minimum although text itself is large enough. Only the
    // return value is printed, since text may still hold the previous row.
    Line() << "fNumletIntoBuffer small buffer "
           << api.intoBuffer(1.0, eRepDecimalPlaces, 2, 0, 0, text, NUMLET_MIN_BUFFER_SIZE - 1);
    Line() << "fNumletIntoBuffer null buffer "
           << api.intoBuffer(1.0, eRepDecimalPlaces, 2, 0, 0, nullptr, NUMLET_MIN_BUFFER_SIZE);
}

void OptionsExports()
{
    int row = 0;
    for (const Format& f : kFormats) {
        OptionsHost options(f);
        for (double value : kFormatValues) {
            // One OptionsHost serves the whole format, so the log has to be taken after each call.
            // Otherwise the letters of this call would run into those of the next.
            const unsigned length = api.newIntoBuffer(&options, value, text, sizeof text, false);
            Line().Quoted(text) << " " << length << " " << calls.Take()
                                << " fNumletNewIntoBuffer format " << row;
            // No buffer is passed in: the text comes back through a pointer that the host prints
            // at once and does not free.
            const char* kept = api.format(&options, value);
            Line().Quoted(kept) << " " << calls.Take() << " fNumlet format " << row;
        }
        // 2.75 has a fraction, so the last argument, true only here, has something to act on.
        const unsigned length = api.newIntoBuffer(&options, 2.75, text, sizeof text, true);
        Line().Quoted(text) << " " << length << " " << calls.Take() << " no decimals, format " << row;
        ++row;
    }
    // The operands of << are evaluated left to right since C++17, so newIntoBuffer has run by the
    // time calls.Take() reads the log.
    OptionsHost options(kFormats[0]);
    Line() << "fNumletNewIntoBuffer small buffer "
           << api.newIntoBuffer(&options, 1.0, text, 100, false) << " calls [" << calls.Take() << "]";
}

// Row 0 is the base and row 1 changes only ellipsisAtStart. CodePages uses row 0 as well, so a
// change to it also changes the split in 932.
const Names kNames[] = {
    {true, false, 0, false, true, true, 1, 1, ".", "."},
    {true, false, 1, false, true, true, 1, 1, ".", "."},
    {true, false, 0, true, true, true, 2, 1, ".:", "."},
    {true, true, 0, false, true, false, 1, 0, ".", ""},
};

const int kWidths[] = {60, 110, 400};
// "A.B" has a single separator although rows 0 to 2 ask for a part at both ends. The ':' in the
// last name is a separator only in row 2.
const char* const kObjectNames[] = {"System.Unit.Group.Item", "A.B", "Net:Node.Box.Cell.Value"};

// The split functions are given no sizes, so these arrays must be large enough for whatever the
// library may write. shortened is also reused by ExtendExports and CFunctions.
char prefix[NUMLET_NAME_PART_SIZE], middle[256], suffix[NUMLET_NAME_PART_SIZE], shortened[256];

void NameExports(HDC dc)
{
    int row = 0;
    for (const Names& n : kNames) {
        NamesHost options(n);
        for (const char* name : kObjectNames) {
            api.split(&options, name, prefix, middle, suffix);
            Line().Quoted(prefix).Quoted(middle).Quoted(suffix)
                << " " << calls.Take() << " SplitObjectName names " << row;
            for (int width : kWidths) {
                bool cut = false;
                api.shortenCopy(&options, name, dc, width, shortened, sizeof shortened - 1, &cut);
                Line().Quoted(shortened) << " " << cut << " " << calls.Take()
                                         << " BuildShortenedObjectName width " << width
                                         << ", names " << row;
            }
            // The in-place call writes into its argument, so the literal is first copied to
            // writable memory, by hand because there is no strcpy. The longest name has 23
            // characters, well within the 256 bytes.
            int i = 0;
            for (; name[i] != '\0'; ++i) shortened[i] = name[i];
            shortened[i] = '\0';
            bool cut = false;
            const char* result = api.shortenInPlace(&options, shortened, dc, 80, &cut);
            Line().Quoted(result) << " " << cut << " " << calls.Take()
                                  << " BuildShortenedObjectName in place, names " << row;
        }
        ++row;
    }
}

const Object kObjects[] = {
    {false, false, true, "Speed", "Net", "Unit", "Box", "Group", "Velocity", "Node1", "[3]"},
    {false, true, true, "Speed", "Net", "Unit", "Box", "Group", "Velocity", nullptr, nullptr},
    {false, false, false, "counter", nullptr, "Task", nullptr, "Group", nullptr, "Node1", "[3]"},
    {true, false, false, "counter", nullptr, "Task", nullptr, nullptr, "", "Node1", ""},
};

// The flags are printed in decimal: 0x306 appears as 774.
const int kExtendFlags[] = {0, 0x306, 0x18 | XN_QUOTE, 0x3DE | XN_NO_ALTERNATIVE};

void ExtendExports()
{
    int row = 0;
    for (const Object& o : kObjects) {
        for (int flags : kExtendFlags) {
            // A new host for each call, so that the recorded suffix numbers start again at zero.
            ObjectHost object(o);
            api.extend(&object, flags, shortened, 40, 7, -2);
            Line().Quoted(shortened) << " " << calls.Take() << " " << object.SuffixParams()[0]
                                     << "," << object.SuffixParams()[1]
                                     << " BuildExtendedObjectName object " << row << ", flags "
                                     << flags;
        }
        ObjectHost object(o);
        // Too small on purpose: in rows 2 and 3 the name "counter" alone has seven letters.
        api.extend(&object, 0x306, shortened, 5, 0, 0);
        Line().Quoted(shortened) << " " << calls.Take() << " size 5, object " << row;
        ++row;
    }
}

void CodePages()
{
    const int pages[] = {932, 1, 65001, 0};
    for (int page : pages) {
        // The result is printed beside the page now in force, so a call that changes nothing can
        // be told from one that takes effect.
        const int result = api.setCodePage(page);
        Line() << "SetMultibyteCodePage " << page << " -> " << result << ", now "
               << api.getCodePage();
    }
    NamesHost options(kNames[0]);
    // The bytes are 41 95 2E 42 2E 43. A scan byte by byte would find separators at index 2 and 4,
    // while in 932 only the one at 4 counts. The \x95 escape ends at the dot because a dot is no
    // hexadecimal digit.
    api.setCodePage(932);
    // 0x95 0x2E is one double-byte character in 932: its trail byte is no
    // separator.
    api.split(&options, "A\x95.B.C", prefix, middle, suffix);
    Line().Quoted(prefix).Quoted(middle).Quoted(suffix) << " " << calls.Take() << " split in 932";
    // The page outlasts the call that set it, so 932 must not be left in place for CFunctions.
    api.setCodePage(0);
}

void CFunctions(HDC dc)
{
    // The same input as row 0 of kBufferCases, so the two lines can be compared.
    unsigned length = api.cFormat(0.125, NUMLET_REP_DECIMAL_PLACES, 2, 0, 0, text, sizeof text);
    Line().Quoted(text) << " " << length << " numlet_format";
    // Zeroed structs set no switch; the fields that differ are named.
    numlet_format_settings settings = {};
    settings.representation = NUMLET_REP_SIGNIFICANT_DIGITS;
    settings.digits = 3;
    length = api.cFormatWith(&settings, 12345.678, text, sizeof text, 0);
    Line().Quoted(text) << " " << length << " numlet_format_with";
    const double values[] = {0.125, -2.5, 1e21};
    // The offsets and the static block start as zeros, so the loop below prints empty texts if the
    // call writes nothing.
    size_t offsets[3] = {0, 0, 0};
    size_t needed = 0;
    static char block[64];
    numlet_format_settings decimals = {};
    decimals.representation = NUMLET_REP_DECIMAL_PLACES;
    // Written out in plain digits, the three texts need 5, 6 and 26 bytes with their terminators,
    // 37 of the 64 in block.
    decimals.precision = 2;
    const int status = api.cFormatMany(&decimals, values, 3, 0, NUMLET_MIN_BUFFER_SIZE, block,
                                       sizeof block, offsets, &needed);
    // The cast is needed in 64-bit builds, where size_t matches no overload of Line exactly and
    // the call would be ambiguous.
    Line() << "numlet_format_many " << status << " needed " << static_cast<unsigned>(needed);
    for (size_t i = 0; i < 3; ++i) {
        Line().Quoted(block + offsets[i]) << " at " << static_cast<unsigned>(offsets[i]);
    }
    // The same settings as row 0 of kNames. The name and the widths 110 and 80 also occur in
    // NameExports, so the results can be compared.
    numlet_name_options names = {};
    names.shortening_enabled = 1;
    names.has_prefix = names.has_suffix = 1;
    names.prefix_count = names.suffix_count = 1;
    names.prefix_separators = names.suffix_separators = ".";
    api.cSplit(&names, "System.Unit.Group.Item", prefix, middle, suffix);
    Line().Quoted(prefix).Quoted(middle).Quoted(suffix) << " numlet_split";
    // An int in the C interface, so it prints as a number where NameExports prints true or false.
    int cut = 0;
    api.cShorten(&names, "System.Unit.Group.Item", dc, 110, shortened, sizeof shortened - 1, &cut);
    Line().Quoted(shortened) << " " << cut << " numlet_shorten";
    // An array, not a pointer to the literal, because the in-place call writes to it.
    char name[] = "System.Unit.Group.Item";
    const char* result = api.cShortenInPlace(&names, name, dc, 80, &cut);
    Line().Quoted(result) << " " << cut << " numlet_shorten_in_place";
    numlet_object object = {};
    object.has_levels = 1;
    object.name = "Speed";
    object.level1_name = "Net";
    object.level2_name = "Unit";
    object.level3_name = "Box";
    object.parent_name = "Group";
    api.cExtend(&object, 0x306, shortened, 40);
    Line().Quoted(shortened) << " numlet_extend";
    // This too relies on left-to-right evaluation: the page is set before it is read back.
    Line() << "numlet_set_code_page 936 -> " << api.cSetCodePage(936) << ", now "
           << api.cGetCodePage();
    Line() << "numlet_set_code_page 7 -> " << api.cSetCodePage(7) << ", now "
           << api.cGetCodePage();
    api.cSetCodePage(0);
    Line().Quoted(api.cVersion()) << " numlet_version";
}

} // namespace

// FindApi must come first, as everything after it calls through api. Exit code 2 means that the
// exports were not found. Code 0 says only that the calls ran to the end, since the results are
// judged by comparing the output.
extern "C" int HostMain()
{
    if (!FindApi(api)) ExitProcess(2);
    // Names are measured on a memory device context with a font of the
    // host's choosing.
    HDC dc = CreateCompatibleDC(nullptr);
    // A negative height asks for the character height rather than the cell height. Where names are
    // cut depends on this font's widths, so another font changes the lines of NameExports.
    void* font = CreateFontA(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    void* previous = SelectObject(dc, font);
    BufferExports();
    OptionsExports();
    NameExports(dc);
    ExtendExports();
    CodePages();
    CFunctions(dc);
    // The font must be out of the device context before it is deleted, so the previous one is
    // selected back first.
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    // Ends the process here, since there is no run-time library to take a return value from
    // HostMain.
    ExitProcess(0);
}
