#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "platform/files/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ka::app::ParseResult parsed = ka::app::parseOptions(args);
  int code = 2;
  if (parsed.error.empty())
    code = ka::app::run(parsed.options);
  else
    ka::Log::diag(parsed.error);
#ifdef __EMSCRIPTEN__
  // A page shows nothing of the error stream: it puts what was said there in place of its
  // loading text, as a terminal would show it.
  if (code != 0)
    EM_ASM(
        {
          if (Module.startFailed) Module.startFailed($0);
        },
        code);
#endif
  return code;
}
