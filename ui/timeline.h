#pragma once
// Marks on the performance counter where a start-up and a press spend their
// time, for the benchmark's timeline build of the game. In the game itself
// they are nothing.
#ifdef TYRMEL_TIMELINE
namespace tyrmel::ui {
// `index` numbers a step that comes once for each of several controls.
void TimelineMark(const char* step, int index = -1);
}  // namespace tyrmel::ui
#define TYRMEL_MARK(...) ::tyrmel::ui::TimelineMark(__VA_ARGS__)
#else
#define TYRMEL_MARK(...) static_cast<void>(0)
#endif
