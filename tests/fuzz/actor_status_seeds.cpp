// Writes starting inputs for fuzz_actor_status: each character's sample
// actor record behind the byte that makes it the raw chunk of its type
// (Mornstel, ArubinoNamako, Tambrolle, the three alien bits, the main
// character, Pelk, Dremola and her doll, Pobrel, Frelka, Morlevan and
// Dravosk), so the
// fuzzer starts from records the loader reads whole.
//   fuzz_actor_status_seeds <dir>
// The records are read from the source tree's content/lua/actor/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "actor_status_fuzz.h"

namespace {

struct CharacterRecord {
  int type;
  const char* file;  // under content/lua/actor/
};

constexpr CharacterRecord kCharacterRecords[] = {
    {0, "mornstel.lua"},     {55, "arubino_namako.lua"}, {101, "tambrolle.lua"},
    {134, "alienbit_a.lua"}, {135, "alienbit_b.lua"},    {136, "alienbit_c.lua"},
    {45, "main_character.lua"},
    {2, "pelk.lua"},
    {1, "dremola.lua"},      {6, "doll.lua"},
    {4, "pobrel.lua"},       {5, "frelka.lua"},          {132, "morlevan.lua"},
    {131, "dravosk.lua"},      {104, "wulfraine.lua"},
    {128, "boss_dorvath.lua"}, {159, "boss_talvo.lua"},
    {7, "thorvel.lua"},        {8, "tulveth.lua"},         {130, "slumbrova.lua"},
    {147, "devil_treant.lua"}, {148, "forbidden_fruits.lua"},
    {145, "great_glendrove_angel.lua"},
    {9, "tirnessa.lua"},       {114, "grathol.lua"},       {18, "sulvarde.lua"},
    {15, "vossamer.lua"},      {16, "wobb.lua"},           {22, "tremvalde.lua"},
    {23, "durvalt.lua"},       {17, "selvarth.lua"},       {14, "lamp_beetle.lua"},
    {13, "drip_wisp.lua"},
    {137, "mobtengu_blue.lua"}, {149, "fairy_blue.lua"},     {56, "yume_namako.lua"},
    {58, "purea_namako.lua"},   {71, "trobble.lua"},         {158, "sandbag.lua"},
    {24, "farvelle.lua"},
    {36, "festrel.lua"},        {32, "suvanne.lua"},
};

bool WriteSeed(const std::filesystem::path& dir, const CharacterRecord& record) {
  const std::filesystem::path source = std::filesystem::path(ORRIN_ACTOR_RECORDS) / record.file;
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fuzz_actor_status_seeds: cannot read %s\n", source.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::vector<uint8_t> lead = orrin::fuzz::ActorStatusRawLead(record.type);
  if (lead.empty()) {
    std::fprintf(stderr, "fuzz_actor_status_seeds: actor type %d has no raw-chunk byte\n", record.type);
    return false;
  }
  const std::filesystem::path target = dir / std::filesystem::path(record.file).stem();
  std::ofstream out(target, std::ios::binary);
  for (uint8_t byte : lead) out.put(static_cast<char>(byte));
  out << text.str();
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz_actor_status_seeds: cannot write %s\n", target.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_actor_status_seeds <dir>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "fuzz_actor_status_seeds: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  for (const CharacterRecord& record : kCharacterRecords) {
    if (!WriteSeed(dir, record)) return 1;
  }
  std::printf("%zu seeds in %s\n", std::size(kCharacterRecords), dir.c_str());
  return 0;
}
