#include "ui/top_level.h"

#include "ui/dpi.h"

namespace tyrmel::ui::top_level {

int OpeningDpi(const TwipsPoint& innerOnScreen) {
  const int systemDpi = dpi::System();
  return dpi::ForPoint({Twips::ToPixels(innerOnScreen.x, systemDpi), Twips::ToPixels(innerOnScreen.y, systemDpi)});
}

HWND Create(const Blueprint& blueprint, int dpi, WNDPROC proc, void* owner) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = blueprint.classStyle;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = blueprint.instance;
  windowClass.hIcon = blueprint.icon;
  windowClass.hIconSm = blueprint.smallIcon;
  windowClass.hCursor = blueprint.cursor;
  windowClass.hbrBackground = blueprint.background;
  windowClass.lpszClassName = blueprint.className;
  RegisterClassExW(&windowClass);

  const RECT inner = dpi::InnerOnScreen(blueprint.innerOnScreen, blueprint.inner, dpi);
  const RECT outer = dpi::OuterRect(inner, blueprint.style, blueprint.exStyle, dpi);
  return CreateWindowExW(blueprint.exStyle, blueprint.className, blueprint.caption, blueprint.style, outer.left, outer.top,
                         outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, blueprint.instance, owner);
}

void Destroy(HWND window, const wchar_t* className, HINSTANCE instance) {
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  UnregisterClassW(className, instance);
}

void Subclass(HWND control, WNDPROC proc) {
  SetWindowLongPtrW(control, GWLP_USERDATA, GetWindowLongPtrW(control, GWLP_WNDPROC));
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

void Unsubclass(HWND control) {
  SetWindowLongPtrW(control, GWLP_WNDPROC, GetWindowLongPtrW(control, GWLP_USERDATA));
  SetWindowLongPtrW(control, GWLP_USERDATA, 0);
}

LRESULT CallControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_USERDATA)), control, message,
                         wParam, lParam);
}

}  // namespace tyrmel::ui::top_level
