// A host implementation of IShortenNameOptions with settable answers that
// records the getters called, in order.
#ifndef NUMLET_TESTS_SHORTENOPTIONSHOST_H
#define NUMLET_TESTS_SHORTENOPTIONSHOST_H

#include "hosts/PlainHosts.h"

using ShortenOptionsHost = numlet::hosts::BasicNameHost<const char*, numlet::hosts::CallLog>;

#endif
