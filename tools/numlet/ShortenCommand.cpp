// numlet shorten: each name fitted to a width in pixels, measured in a font
// or at a fixed pitch.
#include "Commands.h"
#include "NameOutput.h"
#include "NameRender.h"

#include "Numlet.h"
#include "numlet/FixedPitchMeasurer.h"
#include "numlet/FontMeasurer.h"

#include "common/ClampToInt.h"
#include "names/ShorteningEstimate.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace numlet::tool {
namespace {

using ShortenSettings = NameOptionsHost;

// Passes measurements on, and with a log lists each of them.
struct TracingMeasurer final : ITextMeasurer {
    // Both pointers are borrowed. `inner` must be set before the first call; a null `log` means
    // counting without listing.
    ITextMeasurer* inner = nullptr;
    std::ostream* log = nullptr;
    int count = 0;

    // Failed measurements count too, and the result of `inner` is returned unchanged, so tracing
    // does not alter how a name is fitted.
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        ++count;
        const bool ok = inner->MeasureText(text, byteCount, width);
        // The text is built from pointer and length, since a measured piece may be just part of a
        // longer string.
        if (log != nullptr) {
            *log << "  measure \"" << std::string(text, static_cast<std::size_t>(byteCount))
                 << "\" -> ";
            if (ok) *log << *width << "\n"; else *log << "failed (0)\n";
        }
        return ok;
    }
    // Neither counted nor listed: the count covers text measurements only.
    bool GetAverageCharWidth(int* width) override { return inner->GetAverageCharWidth(width); }
};

// A failed measurement counts as 0 pixels, whatever the measurer left in `width`.
int Measure(ITextMeasurer& measurer, const std::string& text)
{
    int width = 0;
    if (!measurer.MeasureText(text.data(), static_cast<int>(text.size()), &width)) return 0;
    return width;
}

// Holds the option values and the run that uses them. CLI11 writes into these fields by reference,
// so the object has to exist, at the same address, from AddShortenCommand through parsing to Run.
struct ShortenCommand {
    ShortenSettings settings;
    int width = 0;
    unsigned size = 4096;
    bool inPlace = false;
    // AddCodePageOption overwrites this 0 with its marker, and UseCodePage puts the real page here
    // at the start of Run.
    int codePage = 0;
    std::string family;
    std::string style;
    std::string fontFile;
    int fontSize = 16;
    // 0 means that the option was not given, as its validator accepts nothing below 1. The same
    // holds for fallbackPitch.
    int pitch = 0;
    int fallbackPitch = 0;
    bool explain = false;
    bool kerning = false;
    std::string renderFile;
    std::vector<std::string> names;

    // After MakeMeasurer succeeds, one of `font` and `fixed` is set and `measurer` points into it.
    // A null `font` is how Run tells that names are measured at a fixed pitch.
    std::unique_ptr<FontMeasurer> font;
    std::unique_ptr<FixedPitchMeasurer> fixed;
    ITextMeasurer* measurer = nullptr;

    // The measurer the options ask for; false after reporting why not.
    bool MakeMeasurer()
    {
        // A given pitch wins outright: no font is looked up, and --fallback-pitch has no effect.
        if (pitch > 0) {
            fixed = std::make_unique<FixedPitchMeasurer>(pitch);
            measurer = fixed.get();
            return true;
        }
        FontMeasurer::Options options;
        options.family = family;
        options.style = style;
        options.file = fontFile;
        options.pixelSize = fontSize;
        // This has to be the resolved page, so UseCodePage must have run before.
        options.codePage = codePage;
        options.kerning = kerning;
        std::string error;
        font = FontMeasurer::Create(options, &error);
        if (font) {
            measurer = font.get();
            return true;
        }
        // The run goes on with the reason reported, but `font` stays null, so a later --render
        // still fails.
        if (fallbackPitch > 0) {
            std::cerr << "numlet shorten: " << error << "; measuring at a fixed pitch of "
                      << fallbackPitch << " px\n";
            fixed = std::make_unique<FixedPitchMeasurer>(fallbackPitch);
            measurer = fixed.get();
            return true;
        }
        std::cerr << "numlet shorten: " << error
                  << "\n(--pitch PX measures at a fixed pitch, --fallback-pitch PX does so "
                     "only when the font is missing)\n";
        return false;
    }

    // Each name gets a fresh tracer, so the measurement count in the explanation starts at 0 for
    // each.
    std::string Fit(const std::string& name)
    {
        TracingMeasurer tracer;
        tracer.inner = measurer;
        tracer.log = explain ? &std::cerr : nullptr;
        if (explain) std::cerr << "\"" << name << "\" into " << width << " px\n";

        bool shortened = false;
        std::string fitted;
        // The in-place form works on a copy, because the caller still needs the original for the
        // picture and the explanation. It takes no size, so --size plays no part here.
        if (inPlace) {
            std::string text = name;
            BuildShortenedObjectName(&settings, &text[0], &tracer, width, &shortened);
            // Reading through c_str() ends the result at its terminating null; `text` itself keeps
            // the length of the original name.
            fitted = text.c_str();
        } else {
            // Widened before adding 1, so that with a 64-bit size_t the largest --size does not
            // wrap to 0. A size of 0 still gives a buffer of one byte.
            std::vector<char> out(static_cast<std::size_t>(size) + 1);
            fitted = BuildShortenedObjectName(&settings, name.c_str(), &tracer, width,
                                              out.data(), size, &shortened);
        }
        // Comes after the fitting and has no influence on the result.
        if (explain) Explain(name, fitted, shortened, tracer.count);
        return fitted;
    }

    // Measures through `measurer` directly, not through the tracer, so its own measurements are
    // neither listed nor part of `measurements`.
    void Explain(const std::string& name, const std::string& fitted, bool shortened,
                 int measurements)
    {
        const int nameWidth = Measure(*measurer, name);
        const int ellipsis = Measure(*measurer, "...");
        int average = 0;
        // Set back to 0 in case a failed call wrote something; 0 then leads to "no estimate"
        // below.
        if (!measurer->GetAverageCharWidth(&average)) average = 0;
        std::cerr << "  name " << nameWidth << " px, ellipsis " << ellipsis << " px, average "
                  << average << " px\n";
        if (nameWidth > width) {
            // The ellipsis needs room as well, so its width is added to the overhang.
            // System.Unit.Group.Item has 22 characters: at pitch 10 and width 180 the excess is
            // 220 - 180 + 30 = 70. The sum is formed in long long because it can exceed an int.
            const int excess = ClampToInt(static_cast<long long>(nameWidth) - width + ellipsis);
            std::cerr << "  excess " << excess << " = " << nameWidth << " - " << width << " + "
                      << ellipsis;
            if (average != 0) {
                std::cerr << ", estimate " << names::EstimateCharacters(excess, average)
                          << " characters";
            } else {
                std::cerr << ", no estimate (average 0)";
            }
            std::cerr << "\n";
        }
        // A single part can take the whole name, for instance the prefix of a name without
        // separators, so each buffer has room for all of it and a null.
        std::vector<char> prefix(name.size() + 1), middle(name.size() + 1), suffix(name.size() + 1);
        SplitObjectName(&settings, name.c_str(), prefix.data(), middle.data(), suffix.data());
        std::cerr << "  split [" << prefix.data() << "][" << middle.data() << "][" << suffix.data()
                  << "]\n";
        std::cerr << "  result \"" << fitted << "\" " << Measure(*measurer, fitted) << " px, "
                  << (shortened ? "shortened" : "not shortened") << ", " << measurements
                  << (measurements == 1 ? " measurement\n" : " measurements\n");
    }

    // The order matters: the code page is settled before a font is opened with it, and the
    // measurer exists before the first name is fitted. The picture comes last, since its size
    // depends on all the names.
    int Run()
    {
        if (!UseCodePage(codePage, "shorten")) return kUsageError;
        // Refused before any output. A fixed pitch that comes from --fallback-pitch is known only
        // after the font lookup, so that case is handled at the end.
        if (!renderFile.empty() && (pitch > 0)) {
            std::cerr << "numlet shorten: --render draws in a font; it cannot be used with "
                         "--pitch\n";
            return kUsageError;
        }
        if (!MakeMeasurer()) return kRunError;
        if (explain && font) {
            std::cerr << "font \"" << font->FamilyName() << "\" \"" << font->StyleName()
                      << "\" " << font->PixelSize() << " px (" << font->FontFile() << ")\n";
        }

        std::vector<FittedName> fittedNames;
        // Prints each result as soon as it is ready. Pairs are kept only for a picture, so without
        // --render a long input does not pile up in memory.
        auto handle = [&](const std::string& name) {
            const std::string fitted = Fit(name);
            std::cout << fitted << '\n';
            if (!renderFile.empty()) fittedNames.push_back({name, fitted});
        };
        // Names given as arguments are all checked before anything prints;
        // a line of standard input over the budget is reported with its
        // number and the run goes on, to exit code 2 at the end.
        int status = 0;
        if (!names.empty()) {
            // A separate pass ahead of the fitting: one name over the budget ends the run with no
            // result printed.
            for (const std::string& name : names) {
                if (!WithinWorkBudget(name, "numlet shorten: ")) return kUsageError;
            }
            for (const std::string& name : names) handle(name);
        } else {
            std::string line;
            // Testing std::cout first ends the loop once output fails, instead of reading on for
            // results that nobody gets. `number` counts refused lines too, so it matches the line
            // in the input.
            for (long long number = 1; std::cout && ReadInputLine(std::cin, line); ++number) {
                if (WithinWorkBudget(line, "numlet shorten: line " + std::to_string(number) +
                                               ": ")) {
                    handle(line);
                } else {
                    // The refused line gets no output line and no place in the picture.
                    status = kUsageError;
                }
            }
        }

        if (!renderFile.empty()) {
            std::cout.flush();
            // Reached when the fallback pitch replaced a missing font. The fitted names are
            // already printed by then; only the picture is lacking.
            if (!font) {
                std::cerr << "numlet shorten: no font to draw with; nothing rendered\n";
                return kRunError;
            }
            std::string error;
            if (!RenderNames(*font, width, fittedNames, renderFile, &error)) {
                std::cerr << "numlet shorten: " << error << "\n";
                // A failed picture outweighs a refused input line: the exit code is 1 even when
                // `status` is 2.
                return kRunError;
            }
        }
        return status;
    }
};

// Shown below the option list in the help. The 1030 is plain text here and has to be changed by
// hand together with NUMLET_NAME_WORK_BUDGET.
const char* const kExamples = R"(
Examples (DejaVu Sans at 16 px):
  numlet shorten --width 150 System.Unit.Group.Item       System.Un...Item
  numlet shorten --width 150 --segments System.Unit.Group.Item
                                                          System...Item
  numlet shorten --width 150 --at-start System.Unit.Group.Item
                                                          System...up.Item
  numlet shorten --pitch 10 --width 180 System.Unit.Group.Item
                                                          System.Uni...Item
  numlet shorten --width 150 --explain --render names.png System.Unit.Group.Item
A name is split as split splits it, and only its middle is shortened: a
name without separators is all prefix (all suffix with --at-start) and
comes back whole, however wide, unless both --no-prefix and --no-suffix
are given (then it is all middle):
  numlet shorten --pitch 10 --width 50 --no-prefix --no-suffix Abcdefghijkl
                                                          Ab...
A name may have at most 1030 bytes (the library's work areas keep no
more): a longer one is refused (exit code 2; on standard input with its
line number, the other lines are fitted).
Without measurer options names are measured in fontconfig's default
sans-serif face at 16 px, glyph advances added up as GDI does (--kerning
adds the font's pair kerning). Names are taken whole as bytes of the code
page; UTF-8 names are measured and drawn by their characters.
Exit code 1 when the font is missing or the picture cannot be written, 2
for bad options or a name over 1030 bytes.)";

} // namespace

// Declares the options now and returns the function that does the work later. Parsing happens in
// between, so the caller has to keep the returned Runner until then.
Runner AddShortenCommand(CLI::App& app)
{
    // Shared with the returned lambda, which keeps the object alive after this function returns;
    // the options and callbacks hold plain references into it.
    auto command = std::make_shared<ShortenCommand>();
    CLI::App* sub = app.add_subcommand("shorten", "Fit object names into a width in pixels");
    ShortenSettings& s = command->settings;

    sub->add_option("--width", command->width, "Allowed width in pixels (0 or more)")
        ->required()
        ->transform(WholeNumber(0, INT_MAX))
        ->type_name("PX");
    AddSplitOptions(*sub, s, "Characters that end the prefix; at the start, segments end at them",
                    "Characters that begin the suffix; at the end, segments begin at them");
    AddCodePageOption(*sub, command->codePage);
    sub->add_flag("--segments", s.bySegments, "Remove whole segments instead of characters");
    sub->add_flag("--hide-middle", s.hideMiddle,
                  "Always replace the whole middle with \"...\", even when the name fits");
    // The callback runs only when the flag is given, so without it the field keeps the value the
    // host starts with.
    sub->add_flag_callback("--at-start", [&s] { s.ellipsisAtStart = 1; },
                           "Cut the middle at its start, \"...\" in front (splits the suffix off "
                           "first, as split --suffix-first)");
    sub->add_option("--size", command->size, "Output budget in bytes")
        ->transform(WholeNumber(0, UINT_MAX))
        ->type_name("BYTES")
        ->default_val(4096);
    sub->add_flag("--in-place", command->inPlace,
                  "Shorten in the name's own storage (the text never grows)");
    auto* fontOption =
        sub->add_option("--font", command->family, "Font family, e.g. \"DejaVu Sans\"")
            ->type_name("FAMILY");
    // A style alone is refused while parsing; it is accepted only along with --font.
    sub->add_option("--style", command->style, "Font style, e.g. Bold")
        ->type_name("STYLE")
        ->needs(fontOption);
    // A missing font file is a missing font (exit code 1), reported by the
    // measurer.
    auto* fileOption = sub->add_option("--font-file", command->fontFile, "Font file")
                           ->type_name("PATH")
                           ->excludes(fontOption);
    auto* sizeOption = sub->add_option("--font-size", command->fontSize, "Font size in pixels")
                           ->transform(WholeNumber(1, 4096))
                           ->type_name("PX")
                           ->default_val(16);
    // The upper bound is 1048576 pixels. A name of 1030 characters then measures 1080033280
    // pixels, which still fits in an int.
    sub->add_option("--pitch", command->pitch, "Measure at a fixed pitch of PX per character")
        ->transform(WholeNumber(1, 1 << 20))
        ->type_name("PX")
        ->excludes(fontOption)
        ->excludes(fileOption)
        ->excludes(sizeOption);
    // Excludes no other option: it may stand beside --font or --font-file and comes into play when
    // that font fails to load.
    sub->add_option("--fallback-pitch", command->fallbackPitch,
                    "Measure at this fixed pitch when the font cannot be found")
        ->transform(WholeNumber(1, 1 << 20))
        ->type_name("PX");
    // The exclusion is looked up by name, so --pitch must have been added before this point.
    sub->add_flag("--kerning", command->kerning,
                  "Add the font's pair kerning to the widths (GDI adds none)")
        ->excludes("--pitch");
    sub->add_flag("--explain", command->explain,
                  "Show the measured widths, excess and estimate on standard error");
    // The clash with --pitch is not declared here; Run checks it and gives its own message.
    sub->add_option("--render", command->renderFile,
                    "Write a PNG picture of each original and fitted name with the width marked")
        ->type_name("FILE");
    // Any name given here makes Run ignore standard input.
    sub->add_option("names", command->names,
                    "Names to fit; without any, one name per line of standard input "
                    "(without its LF or CRLF line end)");
    sub->footer(kExamples);
    // Captures the shared pointer by value; this copy is what keeps the settings alive until the
    // run.
    return [command] { return command->Run(); };
}

} // namespace numlet::tool
