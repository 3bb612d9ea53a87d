#include "platform/engine/content.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/engine/content_file.h"

namespace fs = std::filesystem;

namespace {
std::optional<std::vector<std::string>>& Set() {
  static std::optional<std::vector<std::string>> roots;
  return roots;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string Join(const std::string& root, const std::string& path) { return root.empty() ? path : root + "/" + path; }

bool ReadFile(const std::string& file, std::string& out) {
  ContentFile in(file);
  if (!in.ok()) return false;
  out.clear();
  const std::int64_t size = in.Size();
  if (size > 0) {  // the whole file at once
    out.resize(static_cast<size_t>(size));
    out.resize(in.Read(out.data(), out.size()));
    return true;
  }
  char buffer[65536];  // a stream that cannot tell its length
  size_t n;
  while ((n = in.Read(buffer, sizeof buffer)) > 0) out.append(buffer, n);
  return true;
}

bool IsFile(const std::string& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_regular_file(status)) return true;
#if defined(__ANDROID__)
  // Not on the file system: an application package's asset, reachable only as a stream.
  if (!fs::exists(status)) return ContentFile(file).ok();
#endif
  return false;  // missing, or a folder or something else that is not a file
}

// The folder the program was started from, ending in a separator; "" when
// there is none to tell (a phone, where content is the package's assets by
// relative path).
std::string ProgramFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : program.parent_path().string() + "/";
#else
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string folder(base);
  SDL_free(base);
  return folder;
#endif
}

// A package's assets cannot be listed; its build writes files.txt, one content path a line.
std::vector<std::string> Indexed(const std::string& root, const std::string& folder) {
  std::vector<std::string> names;
  std::string index;
  if (!ReadFile(Join(root, "files.txt"), index)) return names;
  const std::string prefix = folder.empty() ? "" : folder + "/";
  size_t start = 0;
  while (start < index.size()) {
    size_t end = index.find('\n', start);
    if (end == std::string::npos) end = index.size();
    std::string line = index.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(prefix) && line.find('/', prefix.size()) == std::string::npos) names.push_back(line.substr(prefix.size()));
  }
  return names;
}
}  // namespace

namespace Content {

void SetRoots(std::vector<std::string> roots) { Set() = std::move(roots); }

const std::vector<std::string>& Roots() {
  if (!Set()) Set() = DefaultRoots();
  return *Set();
}

const std::string& Root() {
  static const std::string none;
  return Roots().empty() ? none : Roots().front();
}

std::vector<std::string> DefaultRoots() {
  const std::string base = ProgramFolder();
  if (base.empty()) return {""};  // a phone: the package's assets, by relative path
  const fs::path bin(base);
  std::error_code ec;
  const fs::path installed = bin / ".." / "share" / "ventricle";
  if (fs::is_directory(installed / "scenes", ec)) return {fs::weakly_canonical(installed, ec).string()};
  // A build tree: the program, its tests or its tools, up to three folders down.
  fs::path dir = bin;
  for (int up = 0; up < 4; ++up, dir = dir.parent_path()) {
    std::ifstream in(dir / "content-roots.txt");
    if (!in) continue;
    std::vector<std::string> roots;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) roots.push_back(line);
    if (!roots.empty()) return roots;
  }
  return {"content"};
}

std::string Locate(const std::string& path) {
  if (path.empty()) return "";
  if (IsAbsolute(path)) return IsFile(path) ? path : "";
  for (const std::string& root : Roots())
    if (const std::string file = Join(root, path); IsFile(file)) return file;
  return "";
}

bool Exists(const std::string& path) { return !Locate(path).empty(); }

bool Read(const std::string& path, std::string& out) {
  const std::string file = Locate(path);
  return !file.empty() && ReadFile(file, out);
}

std::vector<std::string> List(const std::string& folder) {
  std::set<std::string> names;
  const std::vector<std::string> roots = IsAbsolute(folder) ? std::vector<std::string>{""} : Roots();
  for (const std::string& root : roots) {
    const std::string dir = Join(root, folder);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) {
      for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec)) names.insert(entry.path().filename().string());
    } else {
      for (std::string& name : Indexed(root, folder)) names.insert(std::move(name));
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace Content
