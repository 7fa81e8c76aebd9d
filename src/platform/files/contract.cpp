#include "platform/files/contract.h"

#include <cstdio>
#include <cstdlib>

namespace ka {

void contractBroken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: contract broken: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace ka
