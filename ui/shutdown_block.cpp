#include "ui/shutdown_block.h"

namespace tyrmel::ui {

namespace {

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  // Through void(*)() so that GCC accepts the change of signature.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

ShutdownBlock::ShutdownBlock(HWND window, const wchar_t* reason)
    : user32_(platform::LoadSystemLibrary(L"user32.dll")), window_(window) {
  if (!user32_) return;
  using CreateFn = BOOL(WINAPI*)(HWND, LPCWSTR);
  const auto create = Lookup<CreateFn>(user32_.get(), "ShutdownBlockReasonCreate");
  const auto destroy = Lookup<DestroyFn>(user32_.get(), "ShutdownBlockReasonDestroy");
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
