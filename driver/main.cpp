// driver/main.cpp: the program's entry; no arguments, no configuration.
#include "driver/driver.h"
#include "platform/console.h"

int main() {
  datenbild::console_start();
  return datenbild::run_program();
}
