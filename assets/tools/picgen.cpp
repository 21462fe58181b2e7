// picgen SOURCES OUTPUT SHEET: turns every picture source in SOURCES into its
// .ico or .cur file in OUTPUT and draws all of them into the PNG file SHEET.
#include <cstdio>
#include <exception>
#include <vector>

#include "assets/tools/contact_sheet.h"
#include "assets/tools/icon_file.h"
#include "assets/tools/picture_set.h"
#include "assets/tools/png_file.h"

int main(int argc, char** argv) {
  namespace pics = tyrmel::pictures;
  if (argc != 4) {
    std::fprintf(stderr, "usage: picgen SOURCES OUTPUT SHEET.png\n");
    return 2;
  }
  try {
    const std::vector<pics::Source> sources = pics::LoadSources(argv[1]);
    std::vector<pics::Picture> pictures;
    for (const pics::Source& source : sources) {
      pics::WriteFileBytes(std::filesystem::path(argv[2]) / source.picture.file, pics::IconFileBytes(source.picture));
      pictures.push_back(source.picture);
    }
    pics::WriteFileBytes(argv[3], pics::PngBytes(pics::ContactSheet(pictures)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
