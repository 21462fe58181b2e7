#pragma once
// Real input through SendInput: the system routes it to whatever window is
// under the mouse or has the focus, exactly as a player's mouse and keyboard.
#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace tyrmel::e2e {

// Moves the mouse pointer to a screen pixel; false if it did not get there.
bool MoveMouse(POINT screen);
POINT CursorPos();
// Moves there, then presses and releases the left button.
bool LeftClick(POINT screen);
// Two left clicks at one point as fast as input goes: well inside the
// double-click time.
bool LeftDoubleClick(POINT screen);

// Presses and releases a key while holding the modifiers (VK_MENU, VK_SHIFT...).
void PressKey(WORD vk, std::initializer_list<WORD> modifiers = {});
// Types the text into whatever has the keyboard focus.
void TypeText(std::wstring_view text);
// Puts the text on the clipboard, for a Ctrl+V.
bool PutOnClipboard(std::wstring_view text);

}  // namespace tyrmel::e2e
