#include "ui/top_level.h"

#include "ui/dpi.h"

namespace tyrmel::ui::top_level {

int OpeningDpi(const TwipsPoint& innerOnScreen) {
  const int systemDpi = dpi::System();
  return dpi::ForPoint({Twips::ToPixels(innerOnScreen.x, systemDpi), Twips::ToPixels(innerOnScreen.y, systemDpi)});
}

HWND Create(const Spec& spec, int dpi, WNDPROC proc, void* owner) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = spec.classStyle;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = spec.instance;
  windowClass.hIcon = spec.icon;
  windowClass.hIconSm = spec.smallIcon;
  windowClass.hCursor = spec.cursor;
  windowClass.hbrBackground = spec.background;
  windowClass.lpszClassName = spec.className;
  RegisterClassExW(&windowClass);

  const RECT inner = dpi::InnerOnScreen(spec.innerOnScreen, spec.inner, dpi);
  const RECT outer = dpi::OuterRect(inner, spec.style, spec.exStyle, dpi);
  return CreateWindowExW(spec.exStyle, spec.className, spec.caption, spec.style, outer.left, outer.top,
                         outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, spec.instance, owner);
}

}  // namespace tyrmel::ui::top_level
