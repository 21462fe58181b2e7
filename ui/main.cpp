#include <windows.h>
#include <commctrl.h>

#include "platform/system_library.h"
#include "ui/app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Before anything loads a DLL on the program's behalf.
  tyrmel::platform::RestrictDllSearchToSystemFolder();
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  tyrmel::ui::App app(instance);
  return app.Run();
}
