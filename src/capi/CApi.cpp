// The C functions of numlet/numlet_c.h: each adapts its plain structs to the
// host interfaces of Numlet.h and calls the C++ export, catching every
// exception on the way out.
#include "numlet/numlet_c.h"

#include "Numlet.h"
#include "numlet/FixedPitchMeasurer.h"
#include "numlet/Version.h"

#include "hosts/CStructHosts.h"
#include "names/PageEntries.h"
#include "platform/CodePageSelection.h"
#include "text/Multibyte.h"
#if !defined(_WIN32)
#include "names/FixedPitchWidth.h"
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

using numlet::text::CodePage;

// The page a call names in its struct: 0 is the selection, read once here;
// 1252 the single-byte page. Null for a page the library does not know.
const CodePage* CallPage(int number)
{
    if (number == 0) return &numlet::platform::SelectedCodePage();
    return numlet::text::FindCodePage(number == 1252 ? 0 : number);
}

// The hosts answer from copies of the caller's structs.
using numlet::hosts::FormatHost;
using numlet::hosts::FromC;
using numlet::hosts::NameHost;
using numlet::hosts::ObjectHost;

// The settings host's getters cannot throw, and the export allocates
// nothing, so no exception can leave.
unsigned int FormatWith(INumericValueFormatOptions& host, double value, char* buffer, int size,
                        bool noDecimals) noexcept
{
    return fNumletNewIntoBuffer(&host, value, buffer, size, noDecimals);
}

#if !defined(_WIN32)

int FixedPitchMeasureText(void* context, const char* text, int byteCount, int* width);

// A C measurer seen as an ITextMeasurer; a missing function fails. The
// fixed-pitch measurer counts the characters of the call's page.
class MeasurerHost final : public ITextMeasurer {
public:
    MeasurerHost(const numlet_measurer& m, const CodePage& page) : m_(m), page_(page) {}
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        if (m_.measure_text == FixedPitchMeasureText) {
            return m_.context != nullptr &&
                   numlet::names::FixedPitchWidth(page_, *static_cast<const int*>(m_.context),
                                                    text, byteCount, width);
        }
        return m_.measure_text != nullptr && m_.measure_text(m_.context, text, byteCount, width) != 0;
    }
    bool GetAverageCharWidth(int* width) override
    {
        return m_.average_char_width != nullptr && m_.average_char_width(m_.context, width) != 0;
    }

private:
    numlet_measurer m_;
    const CodePage& page_;
};

int FixedPitchMeasureText(void* context, const char* text, int byteCount, int* width)
{
    if (context == nullptr) return 0;
    FixedPitchMeasurer measurer(*static_cast<const int*>(context));
    return measurer.MeasureText(text, byteCount, width) ? 1 : 0;
}

int FixedPitchAverageWidth(void* context, int* width)
{
    if (context == nullptr) return 0;
    FixedPitchMeasurer measurer(*static_cast<const int*>(context));
    return measurer.GetAverageCharWidth(width) ? 1 : 0;
}

// The device context the export receives: the C measurer behind a host, or
// null for no measurer.
struct Device {
    Device(const numlet_measurer* m, const CodePage& page)
        : host(m != nullptr ? *m : numlet_measurer{}, page)
    {
        hdc = m != nullptr ? &host : nullptr;
    }
    MeasurerHost host;
    HDC hdc;
};

#else

struct Device {
    Device(HDC h, const CodePage&) : hdc(h) {}
    HDC hdc;
};

#endif

} // namespace

extern "C" {

unsigned int numlet_format(double value, int representation, int precision, int digits,
                           unsigned long flags, char* buffer, int size)
{
    return fNumletIntoBuffer(value, static_cast<eRepresentation>(representation), precision,
                             digits, flags, buffer, size);
}

unsigned int numlet_format_with(const numlet_format_settings* settings, double value,
                                char* buffer, int size, int no_decimals)
{
    if (settings == nullptr) return NUMLET_BUFFER_ERROR;
    FormatHost host(FromC(*settings));
    return FormatWith(host, value, buffer, size, no_decimals != 0);
}

int numlet_format_many(const numlet_format_settings* settings, const double* values,
                       size_t count, int no_decimals, int text_size, char* block,
                       size_t block_size, size_t* offsets, size_t* needed)
{
    if (settings == nullptr || text_size < NUMLET_MIN_BUFFER_SIZE ||
        (count > 0 && values == nullptr) || (block == nullptr && block_size > 0))
        return NUMLET_ERROR_ARGUMENT;
    const numlet::hosts::FormatSettings fields = FromC(*settings);
    FormatHost host(fields);
    // Every representation but 2 (whose digits the flags export does not
    // take) goes through the flags export: the settings are read once, not
    // by nine getters per value.
    const int representation = settings->representation;
    const bool viaFlags = representation != NUMLET_REP_SIGNIFICANT_DIGITS;
    const int precision =
        no_decimals != 0 && representation != NUMLET_REP_FIXED_POINT ? 0 : settings->precision;
    const unsigned long flags = numlet::hosts::FlagsOf(fields);
    const std::size_t textSize = static_cast<std::size_t>(text_size);
    // Texts are formatted in place while a whole text buffer fits in the
    // block, else into a scratch buffer and copied when they fit.
    std::unique_ptr<char[]> scratch;
    std::size_t used = 0;
    bool fits = true;
    for (std::size_t i = 0; i < count; ++i) {
        const bool inPlace = fits && block_size - used >= textSize;
        if (!inPlace && !scratch) {
            scratch.reset(new (std::nothrow) char[textSize]);
            if (!scratch) return NUMLET_ERROR_MEMORY;
        }
        char* target = inPlace ? block + used : scratch.get();
        const unsigned int length =
            viaFlags ? fNumletIntoBuffer(values[i], static_cast<eRepresentation>(representation),
                                         precision, settings->digits, flags, target, text_size)
                     : FormatWith(host, values[i], target, text_size, no_decimals != 0);
        if (fits && !inPlace) {
            if (block_size - used >= std::size_t{length} + 1)
                std::memcpy(block + used, target, std::size_t{length} + 1);
            else
                fits = false;
        }
        if (fits && offsets != nullptr) offsets[i] = used;
        used += std::size_t{length} + 1;
    }
    if (needed != nullptr) *needed = used;
    return fits ? NUMLET_OK : NUMLET_ERROR_SPACE;
}

void numlet_split(const numlet_name_options* options, const char* name, char* prefix,
                  char* middle, char* suffix)
{
    if (options == nullptr) return;
    NameHost host(FromC(*options));
    const CodePage* page = CallPage(options->code_page);
    try {
        if (page != nullptr) {
            numlet::names::SplitName(*page, &host, name, prefix, middle, suffix);
            return;
        }
    } catch (...) {
        // No exception leaves a C function: a failed split leaves empty parts.
    }
    if (prefix != nullptr) prefix[0] = '\0';
    if (middle != nullptr) middle[0] = '\0';
    if (suffix != nullptr) suffix[0] = '\0';
}

#if !defined(_WIN32)

numlet_measurer numlet_fixed_pitch_measurer(const int* char_width)
{
    numlet_measurer measurer;
    measurer.measure_text = FixedPitchMeasureText;
    measurer.average_char_width = FixedPitchAverageWidth;
    measurer.context = const_cast<int*>(char_width);
    return measurer;
}

const char* numlet_shorten(const numlet_name_options* options, const char* name,
                           const numlet_measurer* measurer, int width, char* out,
                           unsigned size, int* shortened)
#else
const char* numlet_shorten(const numlet_name_options* options, const char* name, HDC measurer,
                           int width, char* out, unsigned size, int* shortened)
#endif
{
    if (out == nullptr) return nullptr;
    const CodePage* page = options != nullptr ? CallPage(options->code_page) : nullptr;
    if (page == nullptr) {
        out[0] = '\0';
        if (shortened != nullptr) *shortened = 0;
        return nullptr;
    }
    NameHost host(FromC(*options));
    Device device(measurer, *page);
    bool cut = false;
    try {
        const char* result = numlet::names::ShortenName(*page, &host, name, device.hdc, width,
                                                        out, size, &cut);
        if (shortened != nullptr) *shortened = cut ? 1 : 0;
        return result;
    } catch (...) {
        out[0] = '\0';
        if (shortened != nullptr) *shortened = 0;
        return nullptr;
    }
}

#if !defined(_WIN32)
const char* numlet_shorten_in_place(const numlet_name_options* options, char* name,
                                    const numlet_measurer* measurer, int width, int* shortened)
#else
const char* numlet_shorten_in_place(const numlet_name_options* options, char* name,
                                    HDC measurer, int width, int* shortened)
#endif
{
    if (options == nullptr || name == nullptr) return nullptr;
    const CodePage* page = CallPage(options->code_page);
    if (page == nullptr) {
        if (shortened != nullptr) *shortened = 0;
        return nullptr;
    }
    NameHost host(FromC(*options));
    Device device(measurer, *page);
    bool cut = false;
    try {
        const char* result =
            numlet::names::ShortenNameInPlace(*page, &host, name, device.hdc, width, &cut);
        if (shortened != nullptr) *shortened = cut ? 1 : 0;
        return result;
    } catch (...) {
        if (shortened != nullptr) *shortened = 0;
        return nullptr;
    }
}

const char* numlet_extend(const numlet_object* object, int flags, char* out, unsigned size)
{
    if (out == nullptr) return nullptr;
    try {
        if (object == nullptr) return BuildExtendedObjectName(nullptr, flags, out, size, 0, 0);
        const CodePage* page = CallPage(object->code_page);
        if (page != nullptr) {
            ObjectHost host(FromC(*object));
            return numlet::names::ExtendName(*page, &host, flags, out, size, 0, 0);
        }
    } catch (...) {
        // No exception leaves a C function: the empty text, as for an unknown page.
    }
    out[0] = '\0';
    return nullptr;
}

int numlet_set_code_page(int code_page)
{
    return SetMultibyteCodePage(code_page);
}

int numlet_get_code_page(void)
{
    return GetMultibyteCodePage();
}

const char* numlet_version(void)
{
    return NUMLET_VERSION_STRING;
}

} // extern "C"
