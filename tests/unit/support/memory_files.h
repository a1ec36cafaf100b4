#pragma once
// Files held in memory for fake archives and save slots.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vx/archive/datastream.h"
#include "vx/platform/fileutil.h"
#include "vx/text/wstring.h"

namespace orrin::test {

// A memory stream holding a copy of the bytes, read from the start.
inline std::shared_ptr<vx::DataStream> memoryStream(const std::string& content) {
  auto stream = std::make_shared<vx::MemoryStream>();
  stream->write(content.data(), content.size());
  stream->seek(0);
  return stream;
}

// The listing an archive of these files (name to content) gives.
inline std::vector<vx::FileInfo> listMemoryFiles(const std::map<vx::WString, std::string>& files) {
  std::vector<vx::FileInfo> list;
  for (const auto& [name, content] : files) {
    vx::FileInfo info;
    info.path = name;
    info.fullPath = name;
    info.size = content.size();
    list.push_back(info);
  }
  return list;
}

}  // namespace orrin::test
