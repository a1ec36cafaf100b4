// Packs one archive of the sample content from its manifest (see
// packmanifest.h for the format), with its "filelist.dat".
//
//   vexa-pack <manifest.json> <output archive> <content folder> <build content folder> [<depfile>]
//             [--half <half-size output archive>]
//
// With --half it also writes the archive's half-size data, made in the same
// pass (packArchiveFromManifest): a half-size twin of every picture, for
// low-end mode. An archive without pictures writes no half-size archive and
// removes one left from an earlier build.
// Sources are read from the content folder, or from the build content folder
// for "@build/..." names. The output is written only when everything was
// read and checked; the exit status is 0 only then.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "packmanifest.h"

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::filesystem::rename(partial, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> halfOutput;
  if (argc >= 3 && std::string_view(argv[argc - 2]) == "--half") {
    halfOutput = argv[argc - 1];
    argc -= 2;
  }
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr,
                 "usage: vexa-pack <manifest.json> <output> <content folder> <build content folder> [<depfile>] "
                 "[--half <half output>]\n");
    return 2;
  }
  const std::filesystem::path manifestPath = argv[1];
  const std::filesystem::path output = argv[2];
  const std::filesystem::path contentDir = argv[3];
  const std::filesystem::path buildDir = argv[4];
  const std::optional<std::string> manifest = readFile(manifestPath);
  if (!manifest) {
    std::fprintf(stderr, "vexa-pack: %s: cannot be read\n", manifestPath.c_str());
    return 1;
  }
  auto resolve = [&](const std::string& src) {
    constexpr std::string_view kBuild = "@build/";
    return src.rfind(kBuild, 0) == 0 ? buildDir / src.substr(kBuild.size()) : contentDir / src;
  };
  std::string archive;
  std::string halfArchive;
  std::vector<std::string> sources;
  std::string error;
  const SourceReader reader = [&](const std::string& src) { return readFile(resolve(src)); };
  if (!packArchiveFromManifest(*manifest, reader, archive, sources, error, halfOutput ? &halfArchive : nullptr)) {
    std::fprintf(stderr, "vexa-pack: %s: %s\n", manifestPath.c_str(), error.c_str());
    return 1;
  }
  if (!writeFile(output, archive)) {
    std::fprintf(stderr, "vexa-pack: %s: cannot be written\n", output.c_str());
    return 1;
  }
  if (halfOutput) {
    std::error_code ec;
    if (halfArchive.empty()) {
      std::filesystem::remove(*halfOutput, ec);
      if (ec) {
        std::fprintf(stderr, "vexa-pack: %s: an earlier half-size archive cannot be removed: %s\n",
                     halfOutput->c_str(), ec.message().c_str());
        return 1;
      }
    } else if (!writeFile(*halfOutput, halfArchive)) {
      std::fprintf(stderr, "vexa-pack: %s: cannot be written\n", halfOutput->c_str());
      return 1;
    }
  }
  if (argc == 6) {
    std::string deps = output.string() + ":";
    for (const std::string& src : sources) deps += " " + resolve(src).string();
    if (!writeFile(argv[5], deps + "\n")) {
      std::fprintf(stderr, "vexa-pack: %s: cannot be written\n", argv[5]);
      return 1;
    }
  }
  return 0;
}
