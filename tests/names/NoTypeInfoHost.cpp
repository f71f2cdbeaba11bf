// A host measurer built without run-time type information (this file is
// compiled with -fno-rtti): shortening with it gives the texts of the
// library's own fixed-pitch measurer, and each cut is measured by the host.
#include "Numlet.h"
#include "numlet/FixedPitchMeasurer.h"
#include "hosts/PlainHosts.h"

#include <cstdio>
#include <cstring>

namespace {

class PitchHost final : public ITextMeasurer {
public:
    bool MeasureText(const char*, int byteCount, int* width) override
    {
        ++calls;
        *width = 10 * byteCount;
        return true;
    }
    bool GetAverageCharWidth(int* width) override
    {
        *width = 10;
        return true;
    }
    int calls = 0;
};

struct Case {
    const char* name;
    int width;
};

const Case kCases[] = {
    {"System.Unit.Group.Item", 180},
    {"System.Unit.Group.Item", 150},
    {"Net.Alpha.Beta.Gamma.Msg", 180},
    {"NoSeparators", 50},
};

} // namespace

int main()
{
    int failures = 0;
    for (const Case& c : kCases) {
        numlet::hosts::NameHost options;
        PitchHost host;
        FixedPitchMeasurer pitch(10);
        char byHost[64], byLibrary[64];
        bool hostShortened = false, libraryShortened = false;
        BuildShortenedObjectName(&options, c.name, &host, c.width, byHost, sizeof byHost - 1,
                                 &hostShortened);
        BuildShortenedObjectName(&options, c.name, &pitch, c.width, byLibrary,
                                 sizeof byLibrary - 1, &libraryShortened);
        if (std::strcmp(byHost, byLibrary) != 0 || hostShortened != libraryShortened ||
            host.calls == 0) {
            std::printf("%s at %d: host \"%s\" (%d measurements), library \"%s\"\n", c.name,
                        c.width, byHost, host.calls, byLibrary);
            ++failures;
        }
    }
    std::printf("%d of %zu cases differ\n", failures, sizeof kCases / sizeof kCases[0]);
    return failures == 0 ? 0 : 1;
}
