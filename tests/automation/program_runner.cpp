/*
 * Runs the game through the shell and gathers its results in a ProgramRun. RunGame quotes the
 * arguments into one command, reads standard output through a pipe and standard error from a
 * temporary file, then splits the output into lines. PlayScriptIn prepares a script and an empty
 * data directory before handing over to it.
 */
#include "program_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

const std::string& ProgramRun::lastLine() const {
  // Static, so the returned reference stays valid when there are no lines.
  static const std::string none;
  return lines.empty() ? none : lines.back();
}

std::string GamePath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "ventricle").string();
}

std::string FreshFolder(const std::string& name) {
  // The process id keeps test programs running side by side apart; within one process, reusing a
  // name wipes the earlier folder.
  const fs::path dir = fs::path(testing::TempDir()) / ("ventricle-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

ProgramRun RunGame(const std::vector<std::string>& args, const std::string& environment) {
  // The game runs in a folder of this test program, so whatever it writes by a
  // relative name (a script's screenshots) stays out of the source tree;
  // files of the source tree named relatively are passed by their full path.
  static const std::string where = FreshFolder("runs");
  // The environment stays unquoted so that the shell reads its words as separate assignments.
  std::string command = "cd " + Quoted(where) + " && " + environment + " " + Quoted(GamePath());
  for (const std::string& a : args) {
    std::error_code ec;
    // Flags and absolute paths pass unchanged, as does a plain value such as "EngineTest" unless
    // the source tree has an entry of that name.
    const bool inSource = !a.empty() && a.front() != '-' && a.front() != '/' &&
                          fs::exists(fs::path(VENTRICLE_SOURCE_DIR) / a, ec);
    command += " " + Quoted(inSource ? std::string(VENTRICLE_SOURCE_DIR) + "/" + a : a);
  }
  char errFile[] = "/tmp/ventricle-stderr-XXXXXX";
  const int errFd = mkstemp(errFile);
  if (errFd >= 0) close(errFd);
  command += " 2>" + Quoted(errFile);
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    std::remove(errFile);
    return run;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  // The exit status means something only after a normal exit; otherwise -1 is reported.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  {
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
  }
  std::remove(errFile);
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

ProgramRun PlayScriptIn(const std::string& folder, const std::string& name, const std::string& script) {
  const std::string file = folder + "/" + name;
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game opens it.
  std::ofstream(file) << script;
  const std::string data = folder + "/data-" + name;
  fs::remove_all(data);
  std::vector<std::string> args = {"--headless", "--data-dir", data, "--seed", "1", "--scenes-dir", "tests/scenes",
                                   "--scene", "EngineTest", "--script", file};
  return RunGame(args);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
