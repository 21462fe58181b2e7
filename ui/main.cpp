#include <windows.h>
#include <commctrl.h>

#include "platform/system_library.h"
#include "ui/app.h"
#include "ui/timeline.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  TYRMEL_MARK("entry");
  // Before anything loads a DLL on the program's behalf.
  tyrmel::platform::RestrictDllSearchToSystemFolder();
  TYRMEL_MARK("DLL search restricted");
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  TYRMEL_MARK("common controls");
  tyrmel::ui::App app(instance);
  TYRMEL_MARK("program made, its running copy known to others");
  return app.Run();
}
