#pragma once
// What a program could leave behind, taken before and after it runs: every
// file and folder under some roots (name, size, last write), and every key
// and value of the live registry under some roots.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace tyrmel::robust {

// Path -> what is known of it; a difference in the text is a change.
using Snapshot = std::map<std::wstring, std::string>;

Snapshot FilesUnder(const std::vector<std::wstring>& roots);
struct RegistryRoot {
  HKEY key;
  std::wstring name;
};
Snapshot RegistryUnder(const std::vector<RegistryRoot>& roots);

struct Change {
  std::wstring path;
  std::string before, after;  // empty: absent
};
std::vector<Change> Differences(const Snapshot& before, const Snapshot& after);
std::string Describe(const Change& change);

}  // namespace tyrmel::robust
