#include "tests/e2e/driver/input.h"

#include <vector>

namespace tyrmel::e2e {

namespace {

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = dx;
  in.mi.dy = dy;
  in.mi.dwFlags = flags;
  return in;
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}

bool Send(std::vector<INPUT> inputs) {
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Absolute mouse coordinates run from 0 to 65535 across the primary screen.
LONG Normalised(LONG pixel, int extent) {
  return static_cast<LONG>((static_cast<long long>(pixel) * 65535 + extent / 2) / (extent - 1));
}

// How far to move a normalised coordinate to cover `pixels` on a screen
// `extent` wide: at least one step, and never more than the pixels take, so
// that on a wide screen, where one pixel is only a few steps, it does not
// overshoot.
LONG Nudge(LONG pixels, int extent) {
  if (pixels == 0) return 0;
  const LONG steps = static_cast<LONG>(static_cast<long long>(pixels) * 65536 / extent);
  return steps != 0 ? steps : (pixels > 0 ? 1 : -1);
}

}  // namespace

bool MoveMouse(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  LONG dx = Normalised(screen.x, width);
  LONG dy = Normalised(screen.y, height);
  // The scaling back to pixels rounds its own way: correct by what it gave.
  for (int tries = 0; tries < 8; ++tries) {
    if (!Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)})) return false;
    POINT now{};
    GetCursorPos(&now);
    if (now.x == screen.x && now.y == screen.y) return true;
    dx += Nudge(screen.x - now.x, width);
    dy += Nudge(screen.y - now.y, height);
  }
  return false;
}

POINT CursorPos() {
  POINT now{};
  GetCursorPos(&now);
  return now;
}

bool LeftClick(POINT screen) {
  return MoveMouse(screen) && Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

bool LeftDoubleClick(POINT screen) {
  return MoveMouse(screen) && Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP),
                                    MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

void PressKey(WORD vk, std::initializer_list<WORD> modifiers) {
  std::vector<INPUT> inputs;
  const auto key = [](WORD v, DWORD up) {
    return KeyInput(v, static_cast<WORD>(MapVirtualKeyW(v, MAPVK_VK_TO_VSC)), up);
  };
  for (WORD m : modifiers) inputs.push_back(key(m, 0));
  inputs.push_back(key(vk, 0));
  inputs.push_back(key(vk, KEYEVENTF_KEYUP));
  for (auto m = modifiers.end(); m != modifiers.begin();) inputs.push_back(key(*--m, KEYEVENTF_KEYUP));
  Send(std::move(inputs));
}

void TypeText(std::wstring_view text) {
  for (wchar_t c : text) {
    // Digits go as the keys a player presses; anything else as a character.
    if (c >= L'0' && c <= L'9') {
      PressKey(static_cast<WORD>(c));
    } else {
      Send({KeyInput(0, c, KEYEVENTF_UNICODE), KeyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)});
    }
  }
}

bool PutOnClipboard(std::wstring_view text) {
  // The clipboard needs an owner window for SetClipboardData to take the text.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (owner == nullptr) return false;
  bool ok = false;
  if (OpenClipboard(owner)) {
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
      text.copy(copy, text.size());
      copy[text.size()] = L'\0';
      GlobalUnlock(memory);
      ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      if (!ok) GlobalFree(memory);
    }
    CloseClipboard();
  }
  DestroyWindow(owner);
  return ok;
}

}  // namespace tyrmel::e2e
