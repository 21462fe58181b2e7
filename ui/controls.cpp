#include "ui/controls.h"

#include <utility>

#include "ui/dpi.h"
#include "ui/timeline.h"

namespace tyrmel::ui {
namespace {

FontHandle FontFor(FontRole role, int dpi) {
  switch (role) {
    case FontRole::kHeading:
      return WindowFont(layout::kMsSans12, dpi);
    case FontRole::kCounter:
      return WindowFont(layout::kComic1125, dpi);
    case FontRole::kSetting:
      return WindowFont(layout::kComic975, dpi);
    case FontRole::kMessage: {
      const LOGFONTW message = dpi::MessageFont(dpi);
      return FontHandle(CreateFontIndirectW(&message));
    }
    case FontRole::kNone:
    case FontRole::kCount:
      break;
  }
  return nullptr;
}

}  // namespace

FontHandle WindowFont(const layout::FontSpec& font, int dpi) {
  return FontHandle(CreateFontW(Twips::FontHeight(font.pointsTwips, dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, font.face));
}

void MakeControls(HWND parent, HINSTANCE instance, ControlTable table, int dpi) {
  for (std::size_t i = 0; i < table.count; ++i) {
    const ControlRow& row = table.rows[i];
    const PixelRect at = ToPixels(row.place, dpi);
    *row.control = CreateWindowExW(row.exStyle, row.className, row.text,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | row.style, at.left, at.top, at.width,
                                   at.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance,
                                   nullptr);
    TYRMEL_MARK("control made", static_cast<int>(i) + 1);
  }
}

void PlaceControls(ControlTable table, int dpi) {
  for (const ControlRow& row : table) {
    const PixelRect r = ToPixels(row.place, dpi);
    SetWindowPos(*row.control, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void ControlFonts::Dress(HWND parent, ControlTable table, int dpi) {
  decltype(fonts_) fonts;
  for (const ControlRow& row : table) {
    FontHandle& font = fonts[static_cast<std::size_t>(row.font)];
    if (row.font != FontRole::kNone && !font) font = FontFor(row.font, dpi);
  }
  TYRMEL_MARK("fonts made");
  // A hidden window is painted whole when it is first shown.
  const LPARAM redraw = IsWindowVisible(parent);
  for (const ControlRow& row : table) {
    if (row.font != FontRole::kNone) {
      SendMessageW(*row.control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[static_cast<std::size_t>(row.font)].get()),
                   redraw);
    }
  }
  TYRMEL_MARK("fonts set");
  fonts_ = std::move(fonts);
}

}  // namespace tyrmel::ui
