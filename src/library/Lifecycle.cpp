// Load and unload of the library.
//
// Load:   1. the manager is constructed (empty map, initialised lock);
//         2. the attach handler makes the numeric locale.
// Unload: 1. the detach handler deletes every item and empties the map,
//            then frees the numeric locale;
//         2. the manager is destroyed (it finds the map empty).
// Both orders follow from the member order of LoadedLibrary below.
#include "library/Manager.h"
#include "platform/LoaderHooks.h"
#include "platform/NumericLocale.h"

#if defined(_MSC_VER)
#  pragma init_seg(lib)
#endif

namespace numlet {
namespace {

void HandleLoaderNotification(platform::LoaderReason reason);

struct LoadedLibrary {
    QINumletManager manager;
    // Last member: constructed after the manager, destroyed before it.
    platform::LoaderNotifier notifier{&HandleLoaderNotification};
};

NUMLET_CONSTRUCT_FIRST LoadedLibrary loaded;

void HandleLoaderNotification(platform::LoaderReason reason)
{
    switch (reason) {
    case platform::LoaderReason::ProcessAttach:
        // A locale that cannot be made stays null; the prints then use ".".
        platform::SetProcessNumericLocale(platform::CreateNumericLocale("English"));
        break;
    case platform::LoaderReason::ProcessDetach: {
        loaded.manager.DeleteItems();
        platform::NumericLocale* locale = platform::ProcessNumericLocale();
        platform::SetProcessNumericLocale(nullptr);
        platform::FreeNumericLocale(locale);
        break;
    }
    }
}

} // namespace

QINumletManager& TheManager()
{
    return loaded.manager;
}

} // namespace numlet
