#include "ui/shutdown_block.h"

#include "platform/proc_address.h"

namespace tyrmel::ui {

ShutdownBlock::ShutdownBlock(HWND window, const wchar_t* reason)
    : user32_(platform::LoadSystemLibrary(L"user32.dll")), window_(window) {
  if (!user32_) return;
  using CreateFn = BOOL(WINAPI*)(HWND, LPCWSTR);
  const auto create = platform::ProcAddress<CreateFn>(user32_.get(), "ShutdownBlockReasonCreate");
  const auto destroy = platform::ProcAddress<DestroyFn>(user32_.get(), "ShutdownBlockReasonDestroy");
  if (!create || !destroy) return;
  // Taken back after the answer even where the system would not take it
  // (Wine's calls only log themselves): nothing is lost by asking.
  create(window_, reason);
  destroy_ = destroy;
}

void ShutdownBlock::Release() {
  if (destroy_) destroy_(window_);
  destroy_ = nullptr;
}

}  // namespace tyrmel::ui
