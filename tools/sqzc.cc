// sqzc: compiles a screen design (designs/README.md) into an SQZ screen file.
//
//   sqzc DESIGN OUTPUT
//
// The output is written to a temporary file beside it and renamed into
// place, so a failed run leaves no half-written screen file. Errors go to
// standard error as "DESIGN:line N: ..." and give exit code 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "screens/screen_design.h"
#include "screens/sqz_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sqzc DESIGN OUTPUT\n";
    return 2;
  }
  const std::filesystem::path designPath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::ifstream in(designPath, std::ios::binary);
  if (!in) {
    std::cerr << designPath.string() << ": cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const screens::DesignResult result = screens::ParseScreenDesign(text.str());
  if (!result.design) {
    std::cerr << designPath.string() << ':' << result.error << '\n';
    return 1;
  }
  const std::vector<std::uint8_t> bytes = screens::EncodeSQZ(result.design->screen);
  std::filesystem::path temporary = outputPath;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      std::cerr << outputPath.string() << ": cannot be written\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, outputPath, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    std::cerr << outputPath.string() << ": cannot be written\n";
    return 1;
  }
  return 0;
}
