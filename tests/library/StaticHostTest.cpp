// A host that links the static library and calls fNumlet from its own static
// constructors and destructors: the library's state is built before them
// and taken down after them, whatever the link order.
#include "AllocationProbe.h"
#include "support/Host.h"
#include "platform/NumericLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct HostStatics {
    std::string constructedText;
    bool localeAtConstruction = false;

    // Constructed before main, in this object's place among the host's
    // static constructors (the objects of this test link ahead of the
    // library's archive).
    HostStatics()
    {
        host::Options options;
        const char* text = fNumlet(&options, 0.125);
        constructedText = text != nullptr ? text : "(null)";
        localeAtConstruction = numlet::platform::ProcessNumericLocale() != nullptr;
    }

    ~HostStatics()
    {
        host::Options options;
        const char* text = fNumlet(&options, 2.5);
        if (text == nullptr || std::string(text) != " 2.50") {
            std::fprintf(stderr, "fNumlet failed in a host static destructor\n");
            std::_Exit(1);
        }
    }
};

HostStatics statics;

TEST(StaticHost, StaticConstructorsOfTheHostCanCallfNumlet)
{
    EXPECT_EQ(" 0.13", statics.constructedText);
    EXPECT_TRUE(statics.localeAtConstruction);
}

TEST(StaticHost, TheNumericLocaleExistsWhileTheLibraryIsLoaded)
{
    ASSERT_NE(nullptr, numlet::platform::ProcessNumericLocale());
    EXPECT_EQ('.', numlet::platform::ProcessNumericLocale()->decimalPoint);
}

} // namespace
