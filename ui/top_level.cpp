#include "ui/top_level.h"

#include "ui/dpi.h"
#include "ui/timeline.h"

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
  TYRMEL_MARK("class registered");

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

}  // namespace tyrmel::ui::top_level
