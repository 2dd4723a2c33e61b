#pragma once

// Makes every screen's device pixel ratio a whole number, before the application object
// exists (Qt reads the setting once, when it makes it).
//
// The board is a picture of whole pixels and must stay one: at a fractional ratio such as
// 1.25 no window size in logical pixels is both whole and exactly the board in device pixels,
// and a window placed at a fractional device position starts the board between two pixels.
// So a screen scaled by 125 % gets a ratio of 1, 150 % one of 1 as well, 175 % and 200 % one
// of 2: the nearest whole number, and at the tie of 150 % the smaller one, which leaves room
// for more zoom levels. Text still follows the desktop's scaling through its font DPI; the
// player's zoom makes up the rest. An environment that names another policy
// (QT_SCALE_FACTOR_ROUNDING_POLICY) or a fractional QT_SCALE_FACTOR still wins.
void UseWholeDevicePixelRatios();
