#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "platform/files/log.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ka::app::ParseResult parsed = ka::app::parseOptions(args);
  if (!parsed.error.empty()) {
    ka::Log::diag(parsed.error);
    return 2;
  }
  return ka::app::run(parsed.options);
}
