#pragma once
// Runs the game binary as a player or a tool would, and collects what it printed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/files.h"

extern char** environ;

namespace ka::test {

struct RunResult {
  int status = -1;
  std::string out, err;
};

/// A run of the binary under way: its process and where its output goes.
struct Spawned {
  pid_t pid = -1;
  std::unique_ptr<TempDir> io = std::make_unique<TempDir>();
};

/// Starts the binary (the game's own unless another is named) with these arguments and returns at
/// once; `unset` names environment variables to drop, `set` adds "NAME=VALUE" ones.
inline Spawned spawnGame(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                         const std::string& binary = KA_BINARY, const std::vector<std::string>& set = {}) {
  Spawned run;
  const auto outPath = *run.io / "out", errPath = *run.io / "err";
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    const std::string key = kv.substr(0, kv.find('='));
    bool drop = false;
    for (const auto& u : unset) drop = drop || key == u;
    for (const auto& a : set) drop = drop || key == a.substr(0, a.find('='));
    if (!drop) env.push_back(kv);
  }
  env.insert(env.end(), set.begin(), set.end());
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (posix_spawn(&run.pid, argv[0].c_str(), &fa, nullptr, cargv.data(), cenv.data()) != 0) run.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return run;
}

/// Waits for a spawned run to end and collects what it printed.
inline RunResult waitGame(Spawned& run) {
  RunResult r;
  if (run.pid > 0) {
    int status = 0;
    waitpid(run.pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  r.out = readFile(*run.io / "out");
  r.err = readFile(*run.io / "err");
  return r;
}

/// Runs the binary to its end; see spawnGame().
inline RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                         const std::string& binary = KA_BINARY, const std::vector<std::string>& set = {}) {
  Spawned run = spawnGame(args, unset, binary, set);
  return waitGame(run);
}

}  // namespace ka::test
