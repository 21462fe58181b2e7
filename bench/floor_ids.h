#pragma once
// What the benchmark's driver finds the floor program's window and box by.
namespace tyrmel::bench {

inline constexpr wchar_t kFloorClass[] = L"TyrmelBenchFloor";
inline constexpr int kFloorBoxId = 205;
// The floor that shows the game's settings window.
inline constexpr wchar_t kFloorToolsClass[] = L"TyrmelBenchToolsFloor";

}  // namespace tyrmel::bench
