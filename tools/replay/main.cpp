// tools/replay/main.cpp -- placeholder until the replay tool lands
#include "shell/shell.h"

int main()
{
    RunMagazine();
}
