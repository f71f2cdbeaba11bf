// The one reading of a host's options object (Settings.h).
#include "format/Settings.h"

namespace numlet {

template FormatSettings SettingsFromOptions(INumericValueFormatOptions* options, bool noDecimals);

} // namespace numlet
