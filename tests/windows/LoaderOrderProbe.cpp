// Test DLL: the library's objects with one more static object, constructed
// among the run-time's static constructors and destroyed among its static
// destructors. It sees whether the attach handler has made the numeric
// locale yet, and at destruction whether the detach handler has already
// emptied the store and freed the locale.
#include "library/Manager.h"
#include "platform/NumericLocale.h"

#include <windows.h>

namespace {

using DetachReport = void (*)(bool localeFreed, bool storeEmpty);

struct OrderProbe {
    bool localeAtConstruction = numlet::platform::ProcessNumericLocale() != nullptr;
    DetachReport report = nullptr;

    ~OrderProbe()
    {
        if (report != nullptr) {
            report(numlet::platform::ProcessNumericLocale() == nullptr,
                   numlet::TheManager().items.empty());
        }
    }
};

OrderProbe probe;

} // namespace

extern "C" __declspec(dllexport) bool ProbeLocaleAtConstruction()
{
    return probe.localeAtConstruction;
}

extern "C" __declspec(dllexport) bool ProbeLocaleNow()
{
    return numlet::platform::ProcessNumericLocale() != nullptr;
}

extern "C" __declspec(dllexport) void ProbeReportDetach(DetachReport report)
{
    probe.report = report;
}
