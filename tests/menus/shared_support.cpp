// The menus' tests run in the same fresh world as the shell's.
#include "shell/shell_test_support.cpp"
