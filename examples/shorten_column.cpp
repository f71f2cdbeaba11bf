// Object names fitted into a table column of a given pixel width with
// BuildShortenedObjectName, measured in DejaVu Sans by the font measurer
// (library Numlet::measure).
#include <Numlet.h>
#include <numlet/FontMeasurer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// The column's shortening settings: a prefix up to the first ".", a suffix
// from the last ".", and the middle cut by characters or by segments.
class ColumnNames : public IShortenNameOptions {
public:
    explicit ColumnNames(bool bySegments) : bySegments_(bySegments) {}

    bool IsShorteningEnabled() override { return true; }
    bool AlwaysHideMiddle() override { return false; }
    int GetEllipsisAtStart() override { return 0; }
    bool ShortenBySegments() override { return bySegments_; }
    bool HasPrefix() override { return true; }
    bool HasSuffix() override { return true; }
    int GetPrefixCount() override { return 1; }
    int GetSuffixCount() override { return 1; }
    const char* GetPrefixSeparators() override { return "."; }
    const char* GetSuffixSeparators() override { return "."; }

private:
    bool bySegments_;
};

int main(int argc, char** argv)
{
    const int columnWidth = argc > 1 ? std::atoi(argv[1]) : 150;

    FontMeasurer::Options font;
    font.family = "DejaVu Sans";
    font.pixelSize = 13;
    std::string error;
    std::unique_ptr<FontMeasurer> measurer = FontMeasurer::Create(font, &error);
    if (!measurer) {
        std::fprintf(stderr, "shorten_column: %s\n", error.c_str());
        return 1;
    }

    const char* const names[] = {
        "Body.Door.Lock",
        "System.Unit.Group.Item",
        "Chassis.Brakes.FrontLeft.Pressure",
        "Powertrain.Engine.Sensors.OilTemperature",
    };
    std::printf("column %d px, %s %d px\n", columnWidth, measurer->FamilyName().c_str(),
                measurer->PixelSize());
    for (int bySegments = 0; bySegments < 2; ++bySegments) {
        ColumnNames options(bySegments != 0);
        std::printf("%s:\n", bySegments ? "by segments" : "by characters");
        for (const char* name : names) {
            char fitted[256 + 1]; // at most 256 bytes of text and the terminator
            bool shortened = false;
            BuildShortenedObjectName(&options, name, measurer.get(), columnWidth, fitted,
                                     sizeof fitted - 1, &shortened);
            int width = 0;
            measurer->MeasureText(fitted, static_cast<int>(std::strlen(fitted)), &width);
            // Prefix and suffix are never cut, so a fitted name may still be wider.
            const char* note = !shortened ? " (unchanged)" : width > columnWidth ? " (wider)" : "";
            std::printf("  %-42s %-30s %3d px%s\n", name, fitted, width, note);
        }
    }
    return 0;
}
