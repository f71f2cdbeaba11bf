// A host options object that answers from fields and records the order in
// which the library calls its getters.
#ifndef NUMLET_TESTS_FORMAT_RECORDINGOPTIONS_H
#define NUMLET_TESTS_FORMAT_RECORDINGOPTIONS_H

#include "hosts/PlainHosts.h"

using RecordingOptions = numlet::hosts::BasicFormatHost<numlet::hosts::CallLog>;

#endif
