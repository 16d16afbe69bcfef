#pragma once

#include "platform/text/SystemLocale.h"

namespace om {

// In a browser: the languages the browser asks pages for (navigator.languages, the most
// wanted first) and the decimal separator of the first one's number format, as the
// browser's Intl writes it; true. Elsewhere false, and out is left as it is.
bool BrowserLocale(SystemLocale* out);

}  // namespace om
