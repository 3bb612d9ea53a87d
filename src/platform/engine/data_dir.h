#pragma once
// Where the game keeps its store, logs and service files.
#include <string>

namespace DataDir {
// $XDG_DATA_HOME/ventricle, or ~/.local/share/ventricle.
std::string Default();
// Makes the folder if needed; false (and a log line) when it cannot.
bool Set(const std::string& path);
const std::string& Path();
std::string File(const std::string& name);  // a file inside it
}  // namespace DataDir
