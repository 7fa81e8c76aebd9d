/*
 * Prints the time and notification count after an award and a scene load, then waits up to 300
 * frames for them to clear.
 */
#include "game_fixture.h"
namespace ka::test {
TEST_F(GameTest, Dbg) {
  book().AchFirstWin();
  frame();
  printf("start %f notes %zu\n", now(), notifications().size());
  engine().loadScene("MainMenu");
  frame();
  printf("after load %f notes %zu\n", now(), notifications().size());
  for (int i=0;i<300 && !notifications().empty();++i) frame();
  printf("gone %f\n", now());
}
}
