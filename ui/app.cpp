#include "ui/app.h"

#include "ui/frm_target.h"
#include "ui/frm_tools.h"
#include "ui/texts.h"

namespace tyrmel::ui {

namespace {

// With no owner and task-modal, a box disables every window of this thread
// while it waits, hidden ones and the boxes under it too, and enables them
// again when it closes; it has a task-bar entry of its own.
int MessageBoxFrom(HWND from, const wchar_t* text, const wchar_t* title, UINT style) {
  const UINT front = IsWindowVisible(from) ? 0 : MB_SETFOREGROUND;
  return ::MessageBoxW(nullptr, text, title, style | MB_TASKMODAL | front);
}

}  // namespace

App::App(HINSTANCE instance)
    : instance_(instance), copies_(texts::kCopiesPrefix), pictures_(instance) {}

App::~App() = default;

int App::Run() {
  // The settings window opens first, so that the player can set the game
  // length and the picture before a game starts.
  Tools().Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (tools_ && tools_->TranslateKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

frmTarget& App::Target() {
  if (!target_) {
    // Kept before the load runs: the load's boxes wait with timers and clicks
    // coming in, which must find this window and not create another.
    target_ = std::make_unique<frmTarget>(*this);
    target_->Create();
    target_->Load();
  }
  return *target_;
}

FrmTools& App::Tools() {
  if (!tools_) {
    tools_ = std::make_unique<FrmTools>(*this);
    tools_->Create();
  }
  return *tools_;
}

void App::EndAtOnce() {
  TerminateProcess(GetCurrentProcess(), 0);
  ExitProcess(0);  // not reached; tells the compiler so
}

template <class Box>
int App::Wait(Box box) {
  // A box without an owner leaves the system nowhere to go back to when it
  // closes: remember where the player was.
  const HWND active = GetActiveWindow();
  const HWND focus = GetFocus();
  ++openBoxes_;
  const int answer = box();
  --openBoxes_;
  if (active != nullptr && IsWindowVisible(active) && IsWindowEnabled(active)) {
    SetForegroundWindow(active);
    if (focus != nullptr && (focus == active || IsChild(active, focus))) SetFocus(focus);
  }
  return answer;
}

int App::ShowBox(HWND from, const wchar_t* text, const wchar_t* title, UINT style) {
  return Wait([&] { return MessageBoxFrom(from, text, title, style); });
}

bool App::AskYesNo(HWND from, const wchar_t* text, const wchar_t* title) {
  return Wait([&] {
    // Where the system lets Esc, Alt+F4 or the close button close the box,
    // it comes back as IDCANCEL: no answer, so ask again. A box that could
    // not be shown at all (0) is not asked again and again without end.
    int answer = 0;
    do {
      answer = MessageBoxFrom(from, text, title, MB_YESNO | MB_ICONQUESTION);
    } while (answer == IDCANCEL);
    return answer;
  }) == IDYES;
}

}  // namespace tyrmel::ui
