#pragma once

namespace om {

// What the browser tells of its phone. Elsewhere: no page, so nothing to tell.

// The browser reports prefers-reduced-motion: reduce.
bool WebPrefersReducedMotion();
// The page can buzz the phone (navigator.vibrate).
bool WebCanVibrate();
// One buzz of that many milliseconds; the browser's vibration has no strength.
void WebVibrate(int milliseconds);

}  // namespace om
